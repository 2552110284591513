#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class GameObject;

// Offers a reward ad for a fixed amount of a currency: visible only while a reward ad is loaded
// and, when so set, only while the balance is low. A press shows the ad; when it pays out the
// button gives its own amount, whatever the network reports, and can confirm it with a popup.
// Its press is the button on the same object.
class RewardAdButton : public Component {
public:
    // The tuned values, authored in kSettingsFile: which currency the ad grants and how much,
    // when the offer shows, and its confirmation popup.
    struct Settings {
        static constexpr const char* kSettingsFile = "settings/RewardAdButtonSettings";

        std::string currencyId;
        int amountToReward = 0;
        bool showOnlyWhenCurrencyIsLow = false;
        int currencyShowTheshold = 0;
        bool showRewardGrantedPopup = false;
        std::string rewardGrantedPopupId;
        std::string rewardGrantedPopupTitle;
        std::string rewardGrantedPopupMessage;

        void Read(const nlohmann::json& json);
    };

    // Scene settings.
    Settings settings;
    // What is shown or hidden: the button's visible part.
    WeakHandle<GameObject> uiContainer;

protected:
    void OnStart() override;

private:
    void Refresh();
    void SetShown(bool shown);
    void OnCurrencyChanged(const std::string& changedId);
    void OnPress();
    void Grant();

    Subscription rewardAdLoaded_;
    Subscription currencyChanged_;
    // The button can outlive this component; it must not call into it afterwards.
    Subscription pressed_;
};

}  // namespace tessera
