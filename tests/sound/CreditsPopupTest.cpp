/*
 * Checks the credits from raw text to shown elements. ParseSections splits the text into headings
 * and bodies, and the popup turns each section into elements made from its two templates. The fill
 * tests write Credits.txt into a temporary resources folder before opening the popup, while the
 * last test parses the real asset file.
 */
#include "sound/CreditsPopup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessera::testing {
namespace {

using Sections = std::vector<CreditsPopup::Section>;

// The first line after a blank one is a heading, and the lines up to the next blank one are its
// body, joined without a final line break. A line of spaces or tabs counts as blank, so "Art",
// spaces, "OpenMoji" gives two headings with empty bodies. Carriage returns are dropped, and runs
// of blank lines make no empty sections.
TEST(CreditsPopupTest, SplitsTheTextIntoHeadedSections) {
    const std::vector<std::pair<std::string, Sections>> cases = {
        {"", {}},
        {"\n \n\t\n", {}},
        {"Fonts\nQuicksand\nDejaVu\n", {{"Fonts", "Quicksand\nDejaVu"}}},
        {"Tessera\n\nIcons", {{"Tessera", ""}, {"Icons", ""}}},
        {"\n\nArt\r\nOpenMoji\r\n\r\n\r\nSounds\r\nour own\r\n",
         {{"Art", "OpenMoji"}, {"Sounds", "our own"}}},
        {"Art\n   \nOpenMoji", {{"Art", ""}, {"OpenMoji", ""}}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(CreditsPopup::ParseSections(text), expected) << text;
    }
}

// The popup over a resources folder of its own, with text templates that only hold a Text.
class CreditsPopupFillTest : public ::testing::Test {
protected:
    // Container, templates and attribution path are all set before Initialize and Show. A test
    // must write Credits.txt and set attributionFile before calling this.
    CreditsPopup* Open() {
        GameObject* root = platform.GetScene().CreateObject("credits");
        root->AddComponent<RectTransform>();
        auto* popup = root->AddComponent<CreditsPopup>();
        list = root->CreateChild("list")->AddComponent<RectTransform>();
        popup->sectionContainer = list;
        popup->headingTemplate = TextTemplate("heading");
        popup->bodyTemplate = TextTemplate("body");
        popup->attributionFile = attributionFile;
        popup->Initialize();
        popup->Show();
        platform.RunFrame();
        return popup;
    }

    static ObjectTemplate TextTemplate(const std::string& name) {
        return ObjectTemplate(name, {100, 20}, [](GameObject& root) { root.AddComponent<Text>(); });
    }

    // Each shown element's template name and text, in order.
    std::vector<std::string> Shown() const {
        // Follows the order of the children, so a body shown above its heading fails the
        // comparison as well.
        std::vector<std::string> shown;
        for (const auto& child : list->GetGameObject()->Children()) {
            shown.push_back(child->Name() + ": " + child->GetComponent<Text>()->GetText());
        }
        return shown;
    }

    // Must stay above the platform, whose initializer uses its path. Members are also destroyed in
    // reverse order, so the folder outlives the platform.
    TempDir resources;
    HeadlessPlatform platform{{.resourcesRoot = resources.Path()}};
    LogCapture log;
    RectTransform* list = nullptr;
    std::filesystem::path attributionFile;
};

TEST_F(CreditsPopupFillTest, ShowsEachHeadingOverItsTextOnceHoweverOftenItOpens) {
    // "Tessera" has no body, so it adds a heading and no empty body element: two sections give
    // three elements.
    resources.Write("Credits.txt", "Tessera\n\nFonts\nQuicksand\nDejaVu\n");
    CreditsPopup* popup = Open();
    const std::vector<std::string> expected = {"heading: Tessera", "heading: Fonts",
                                               "body: Quicksand\nDejaVu"};
    EXPECT_EQ(Shown(), expected);

    // Closes the popup and lets frames pass before opening it again. If the second Show filled the
    // list anew without clearing it, each element would appear twice.
    popup->Hide(false);
    platform.RunFrames(60);
    ASSERT_TRUE(popup->Show());
    platform.RunFrame();
    EXPECT_EQ(Shown(), expected);
}

TEST_F(CreditsPopupFillTest, TheAttributionFileIsNamedWhereItIsForThisRun) {
    // The name occurs twice, once right before a full stop, and both must be replaced. The test
    // never creates the file at the new path, so only the text matters.
    resources.Write("Credits.txt", "Pictures\nSee ATTRIBUTION.md, or ATTRIBUTION.md.\n");
    attributionFile = "/opt/game/share/doc/tessera/ATTRIBUTION.md";
    Open();
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"heading: Pictures",
                                        "body: See /opt/game/share/doc/tessera/ATTRIBUTION.md, or "
                                        "/opt/game/share/doc/tessera/ATTRIBUTION.md."}));
}

TEST_F(CreditsPopupFillTest, MissingCreditsAreLoggedAndSaidInThePopup) {
    // No Credits.txt was written. The popup still opens and shows the message as a lone heading,
    // and the error goes to the log.
    Open();
    EXPECT_EQ(Shown(),
              std::vector<std::string>{std::string("heading: ") + CreditsPopup::MissingCredits});
    EXPECT_TRUE(
        log.Contains(LogType::Error, "[CreditsPopup] No credits to show in the resource Credits"));
}

// The shipped credits name every licence the shipped art, fonts and sounds come under.
TEST(ShippedCreditsTest, NameEveryArtFontAndSoundSourceWithItsLicence) {
    std::ifstream file(std::string(TESSERA_ASSETS_DIR) + "/Credits.txt");
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    std::string credits;
    // Searches the parsed sections and not the raw file, so wording that the parser lost would
    // fail here too.
    for (const CreditsPopup::Section& section : CreditsPopup::ParseSections(text.str())) {
        credits += section.heading + "\n" + section.body + "\n";
    }
    for (const char* needed :
         {"OpenMoji", "Creative Commons Attribution-ShareAlike 4.0", "CC BY-SA 4.0",
          "Open Clip Art Library", "public domain", "Quicksand", "SIL Open Font License 1.1",
          "DejaVu", "Bitstream Vera", "sound generator", "ATTRIBUTION.md"}) {
        EXPECT_NE(credits.find(needed), std::string::npos) << needed;
    }
}

}  // namespace
}  // namespace tessera::testing
