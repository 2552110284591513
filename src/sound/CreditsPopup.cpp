/*
 * Turns a plain-text resource into a column of heading and body elements. The first showing loads
 * and parses the text, swaps the attribution file's name for its path in the parsed sections, then
 * makes an element for each heading and each non-empty body. Later showings keep those elements
 * and only restart the hold that pins the scroll view to its top, which the per-frame update
 * releases.
 */
#include "sound/CreditsPopup.h"

#include <sstream>

#include "engine/runtime/Asset.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace tessera {

namespace {
bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}
}  // namespace

std::vector<CreditsPopup::Section> CreditsPopup::ParseSections(const std::string& text) {
    std::vector<Section> sections;
    std::istringstream lines(text);
    std::string line;
    bool inSection = false;
    while (std::getline(lines, line)) {
        // getline splits at the line feed alone, so a text with Windows line ends leaves a
        // carriage return here, and an empty line would then not count as blank.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (IsBlank(line)) {
            inSection = false;
        } else if (!inSection) {
            // The text "A\nb\nc\n\nD" gives two sections: heading A with body "b\nc", and heading
            // D with an empty body. Several blank lines in a row add no empty sections.
            sections.push_back({line, ""});
            inSection = true;
        } else {
            std::string& body = sections.back().body;
            body += (body.empty() ? "" : "\n") + line;
        }
    }
    return sections;
}

void CreditsPopup::OnShowing(const std::optional<PopupData>& /*inData*/) {
    if (!filled_) {
        filled_ = true;
        Fill();
    }
    holdAtTop_ = true;
    settleFrames_ = kSettleFrames;
}

void CreditsPopup::OnUpdate() {
    if (!holdAtTop_) {
        return;
    }
    if (ScrollRect* view = scroll.Get()) {
        view->SetNormalizedPosition({0, 1});
    }
    // The countdown waits for the opening to finish: from 2, the first update in the Shown state
    // leaves 1, the second leaves 0 and lets the player scroll.
    if (State() == PopupState::Shown && --settleFrames_ <= 0) {
        holdAtTop_ = false;
    }
}

void CreditsPopup::Fill() {
    auto credits = Resources::Load<TextAsset>(CreditsResource);
    if (credits) {
        sections_ = ParseSections(credits->Text());
    }
    if (sections_.empty()) {
        Log::Error(std::string("[CreditsPopup] No credits to show in the resource ") +
                   CreditsResource);
        sections_.push_back({MissingCredits, ""});
    }
    // Has to run before the elements are made, because they take their text from sections_.
    PointToAttributionFile();
    for (const Section& section : sections_) {
        AddText(headingTemplate, section.heading);
        if (!section.body.empty()) {
            AddText(bodyTemplate, section.body);
        }
    }
}

void CreditsPopup::PointToAttributionFile() {
    const std::string name = attributionFile.filename().string();
    if (name.empty()) {
        return;
    }
    const std::string path = attributionFile.string();
    for (Section& section : sections_) {
        for (std::string* text : {&section.heading, &section.body}) {
            // The search resumes behind the inserted path, which ends in the name itself and would
            // otherwise be found again without end.
            for (std::size_t at = text->find(name); at != std::string::npos;
                 at = text->find(name, at + path.size())) {
                text->replace(at, name.size(), path);
            }
        }
    }
}

void CreditsPopup::AddText(const ObjectTemplate& from, const std::string& text) {
    RectTransform* container = sectionContainer.Get();
    if (!from || !container) {
        return;
    }
    GameObject* element = from.Instantiate(GetGameObject()->GetScene());
    element->SetParent(container->GetGameObject());
    if (Text* label = element->GetComponent<Text>()) {
        label->SetText(text);
    }
}

}  // namespace tessera
