/*
 * Sets up a headless scene in which a currency manager can be created, watched, saved and
 * destroyed by the tests that derive from it. The constructor writes the settings and builds the
 * save manager, canvas and popup, but leaves the currency manager out, so a test can first put its
 * own settings or save file in place. A test then calls CreateManager before it touches currency
 * or calls SavedText.
 */
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/SaveManager.h"
#include "currency/CurrencyManager.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

namespace tessera::testing {

// Keeps what it was opened with.
class RecordingPopup : public Popup {
public:
    std::vector<PopupData> opened;

    void OnShowing(const std::optional<PopupData>& inData) override {
        // Missing data is stored as an empty entry, so the size of opened still counts that
        // opening.
        opened.push_back(inData.value_or(PopupData{}));
    }
};

// Coins (starting at 0, a failed spend opens "not_enough_currency") and hints (starting at 3, no
// popup), a save manager writing plain files, and a popup manager with that popup.
class CurrencyFixture : public ::testing::Test {
protected:
    CurrencyFixture() {
        dir.Write("settings/CurrencyManager.json", R"({"currencyInfos": [
          {"id": "coins", "startingAmount": 0, "settings": {
            "showNotEnoughCurrencyPopup": true, "notEnoughCurrencyPopupId": "not_enough_currency",
            "popupTitleText": "Not enough coins", "rewardAmount": 25}},
          {"id": "hints", "startingAmount": 3}]})");
        Scene& scene = platform.GetScene();
        saves = scene.CreateObject("saves")->AddComponent<SaveManager>();
        saves->saveInterval = 0;
        saves->enableEncryption = false;
        canvas = scene.CreateObject("canvas");
        canvas->AddComponent<Canvas>();
        auto* popups = scene.CreateObject("popups")->AddComponent<PopupManager>();
        auto* popupObject = canvas->CreateChild("not_enough_currency");
        popupObject->AddComponent<RectTransform>();
        notEnoughPopup = popupObject->AddComponent<RecordingPopup>();
        popups->popupInfos.push_back({"not_enough_currency", notEnoughPopup});
    }

    void CreateManager() {
        currency = platform.GetScene().CreateObject("currency")->AddComponent<CurrencyManager>();
        changes.clear();
        // Listening starts once the component exists, so changes holds what is announced after
        // creation, one id per announcement.
        currency->OnCurrencyChanged += [this](const std::string& id) { changes.push_back(id); };
    }

    void DestroyManager() {
        currency->GetGameObject()->Destroy();
        platform.RunFrame();
        currency = nullptr;
    }

    std::string SavedText() {
        // Needs a live manager; the text can be compared as JSON because the fixture turned
        // encryption off.
        saves->Save(currency);
        return data.Read("SaveFiles/currency_manager.json");
    }

    // The platform is built from both directories' paths, so they must be declared before it; they
    // also outlive it, as members are destroyed in reverse order.
    TempDir dir;
    TempDir data;
    HeadlessPlatform platform{{.resourcesRoot = dir.Path(), .persistentDataPath = data.Path()}};
    LogCapture log;
    SaveManager* saves = nullptr;
    GameObject* canvas = nullptr;
    RecordingPopup* notEnoughPopup = nullptr;
    CurrencyManager* currency = nullptr;
    std::vector<std::string> changes;
};

}  // namespace tessera::testing
