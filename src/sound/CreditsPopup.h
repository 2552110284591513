#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/WeakHandle.h"
#include "ui/ObjectTemplate.h"
#include "ui/Popup.h"

namespace tessera {

class RectTransform;
class ScrollRect;

// Who made the art, the fonts and the sounds, and under which licences: the shipped credits
// text, read the first time the popup opens and shown as a scrolling list. Blank lines split the
// text into sections; a section's first line is its heading and the lines after it its body.
class CreditsPopup : public Popup {
public:
    static constexpr const char* Id = "credits";
    static constexpr const char* CreditsResource = "Credits";
    static constexpr const char* MissingCredits = "The credits could not be read.";

    struct Section {
        std::string heading;
        std::string body;
        bool operator==(const Section&) const = default;
    };

    // Text elements; the popup sets their text.
    ObjectTemplate headingTemplate;
    ObjectTemplate bodyTemplate;
    WeakHandle<RectTransform> sectionContainer;
    // Optional: brought back to the top each time the popup opens, once the list is laid out.
    WeakHandle<ScrollRect> scroll;
    // Optional: where the pictures' attribution is for this run. The credits name the file as
    // it sits beside them in the documentation; the popup shows its whole path instead.
    std::filesystem::path attributionFile;

    static std::vector<Section> ParseSections(const std::string& text);

    void OnShowing(const std::optional<PopupData>& inData) override;
    // Empty until the popup first opens.
    const std::vector<Section>& Sections() const { return sections_; }

protected:
    void OnUpdate() override;

private:
    // The opening zoom and the layout of the new list move it until the popup is open and a
    // frame or two later; the list is held at its top until then.
    static constexpr int kSettleFrames = 2;

    void Fill();
    void PointToAttributionFile();
    void AddText(const ObjectTemplate& from, const std::string& text);

    std::vector<Section> sections_;
    bool filled_ = false;
    bool holdAtTop_ = false;
    int settleFrames_ = 0;
};

}  // namespace tessera
