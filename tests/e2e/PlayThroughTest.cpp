#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "GameProgram.h"
#include "GameStart.h"
#include "GoldenImage.h"
#include "Player.h"
#include "currency/CurrencyManager.h"
#include "currency/NotEnoughCurrencyPopup.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"
#include "levels/LevelSaveData.h"
#include "screens/GameScreen.h"
#include "screens/LevelListItem.h"
#include "screens/MyWorksScreen.h"
#include "screens/SelectLevelPopup.h"
#include "share/PermissionsPopup.h"
#include "share/ShareManager.h"
#include "support/TempDir.h"

namespace tessera::testing {
namespace {

// What a player made, as the game keeps it: compared before quitting and after starting again.
struct Progress {
    std::map<std::string, std::set<int>> colouredRegions;
    std::set<std::string> completed;
    std::set<std::string> unlocked;
    // The works list keeps its order only for the run: a new run lists it in library order.
    std::set<std::string> works;
    int coins = 0;
    int hints = 0;

    friend bool operator==(const Progress&, const Progress&) = default;
};

void PrintTo(const Progress& progress, std::ostream* out) {
    *out << "coins " << progress.coins << ", hints " << progress.hints << ", completed {";
    for (const auto& id : progress.completed) {
        *out << " " << id;
    }
    *out << " }, unlocked {";
    for (const auto& id : progress.unlocked) {
        *out << " " << id;
    }
    *out << " }, works {";
    for (const auto& id : progress.works) {
        *out << " " << id;
    }
    *out << " }, coloured {";
    for (const auto& [id, regions] : progress.colouredRegions) {
        *out << " " << id << ":" << regions.size();
    }
    *out << " }";
}

// The game played from the library through every screen and popup, by taps and the back key,
// then started again on the same data folder. Each step's screen is written to the build's
// e2e-shots folder; a few are compared with stored images.
class PlayThroughTest : public ::testing::Test {
protected:
    void StartGame(const std::string& run) {
        StartShippedGame(platform, player, data.Path(), shots / run);
        ASSERT_EQ(player->CurrentScreenId(), "main");
    }

    LevelData* Level(const std::string& id) {
        for (LevelData* level : GameManager::Instance()->AllLevels()) {
            if (level->Id() == id) {
                return level;
            }
        }
        ADD_FAILURE() << "no picture " << id << " in the library";
        return nullptr;
    }

    static int Balance(const std::string& currency) {
        return CurrencyManager::Instance()->GetAmount(currency);
    }

    static bool Shown(const WeakHandle<GameObject>& mark) {
        return mark && mark->ActiveInHierarchy();
    }

    void ExpectLooksLikeGolden(const std::string& name) {
        const auto screen = platform->CaptureScreen();
        ASSERT_TRUE(screen);
        EXPECT_TRUE(GoldenImage::Matches(*screen, name));
    }

    // A library picture on the works tab is listed under "Library pictures", which sits
    // between it and the "My pictures" heading of the player's own pictures.
    void ExpectUnderItsOwnHeading(const GameObject& tile) {
        GameObject* own = player->Find("title", player->Find("my_pictures"));
        GameObject* library = player->Find("library_pictures_title");
        ASSERT_TRUE(own && library);
        EXPECT_EQ(library->GetComponent<Text>()->GetText(), "Library pictures");
        const auto middle = [](const GameObject& object) {
            const auto corners = RectTransform::Of(&object)->WorldCorners();
            return (corners[0].y + corners[2].y) / 2;
        };
        const float ownY = middle(*own);
        const float libraryY = middle(*library);
        const float tileY = middle(tile);
        EXPECT_TRUE((ownY < libraryY && libraryY < tileY) || (ownY > libraryY && libraryY > tileY))
            << ownY << " " << libraryY << " " << tileY;
    }

    void ExpectLevelCompleteView(int coins) {
        auto* game = platform->GetScene().FindObjectOfType<GameScreen>();
        ASSERT_TRUE(game);
        EXPECT_EQ(game->levelCompleteUI->Alpha(), 1.0f);
        EXPECT_EQ(game->gameplayUI->Alpha(), 0.0f);
        EXPECT_TRUE(game->awardedHintTextContainer->ActiveInHierarchy());
        EXPECT_TRUE(game->awardedCoinsTextContainer->ActiveInHierarchy());
        EXPECT_EQ(game->awardedCoinsAmountText->GetText(), std::to_string(coins));
    }

    // Opens a free picture from its category, colours all of it and goes back to the library.
    void Complete(const std::string& category, const std::string& id) {
        SCOPED_TRACE("completing " + id);
        const int coins = Balance("coins");
        const int hints = Balance("hints");
        ASSERT_TRUE(player->ShowCategory(category));
        ASSERT_TRUE(player->TapTile(id));
        ASSERT_EQ(player->CurrentScreenId(), "game");
        ASSERT_EQ(GameManager::Instance()->ActiveLevelData(), Level(id));
        ASSERT_TRUE(player->ColourEveryRegion());
        ExpectLevelCompleteView(Level(id)->coinsToAward);
        EXPECT_EQ(Balance("coins"), coins + Level(id)->coinsToAward);
        EXPECT_EQ(Balance("hints"), hints + GameManager::HintsAwarded);
        player->Shot(id + "_complete");
        ASSERT_TRUE(player->TapNamed("library_button"));
        ASSERT_EQ(player->CurrentScreenId(), "main");
    }

    std::vector<std::string> WorksIds() {
        std::vector<std::string> ids;
        for (LevelData* level :
             platform->GetScene().FindObjectOfType<MyWorksScreen>()->WorksLevels()) {
            ids.push_back(level->Id());
        }
        return ids;
    }

    Progress CurrentProgress() {
        Progress progress;
        for (LevelData* level : GameManager::Instance()->AllLevels()) {
            const LevelSaveData& save = level->LevelSaveData();
            if (!save.coloredRegions.empty()) {
                progress.colouredRegions[level->Id()] = save.coloredRegions;
            }
            if (save.isCompleted) {
                progress.completed.insert(level->Id());
            }
            if (save.isUnlocked) {
                progress.unlocked.insert(level->Id());
            }
        }
        for (const std::string& id : WorksIds()) {
            progress.works.insert(id);
        }
        progress.coins = Balance("coins");
        progress.hints = Balance("hints");
        return progress;
    }

    // The game program itself, as a second process on the same data folder, rendering its
    // first settled screen.
    int RunGameProgram(const std::filesystem::path& image) const {
        const std::string command = "'" + GameProgram() + "' --headless '" + image.string() +
                                    "' --data-dir '" + data.Path().string() + "' --size " +
                                    std::to_string(kGameWidth) + " " + std::to_string(kGameHeight) +
                                    " 2>/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempDir data;
    const std::filesystem::path shots = std::filesystem::path(TESSERA_E2E_SHOTS_DIR) / "play";
    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<Player> player;
};

// The share buttons of a finished picture on the desktop: saving puts a copy in the pictures
// folder, sharing to anything else opens the image with the default opener (a stand-in on PATH
// that notes what it was given), and the social apps are not installed.
class ShareThroughTest : public PlayThroughTest {
protected:
    ShareThroughTest() {
        for (const char* name : {"XDG_PICTURES_DIR", "HOME", "PATH"}) {
            const char* value = std::getenv(name);
            kept_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        ::setenv("XDG_PICTURES_DIR", pictures.Path().c_str(), 1);
        ::setenv("HOME", pictures.Path().c_str(), 1);
        const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
        ::setenv("PATH", (bin.Path().string() + ":" + path).c_str(), 1);
        bin.Write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" +
                                  (bin / "args.part").string() + "\"\nmv \"" +
                                  (bin / "args.part").string() + "\" \"" + (bin / "args").string() +
                                  "\"\n");
        ::chmod((bin / "xdg-open").c_str(), 0755);
    }

    ~ShareThroughTest() override {
        for (const auto& [name, value] : kept_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

    std::vector<std::filesystem::path> SavedPictures() const {
        std::vector<std::filesystem::path> saved;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(pictures / "Tessera", error)) {
            saved.push_back(entry.path());
        }
        return saved;
    }

    std::string Notification() const {
        auto* game = platform->GetScene().FindObjectOfType<GameScreen>();
        return game->notificationContainer->Alpha() > 0 ? game->notificationText->GetText() : "";
    }

    // Taps the button and lets the capture at the end of the frame and the fade-in run.
    bool TapShareButton(const std::string& name) {
        return player->TapNamed(name) && player->Settle();
    }

    TempDir pictures;
    TempDir bin;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

TEST_F(ShareThroughTest, SavesAndSharesAFinishedPicture) {
    ASSERT_NO_FATAL_FAILURE(StartGame("share"));
    ASSERT_TRUE(player->ShowCategory("Fantasy"));
    ASSERT_TRUE(player->TapTile("castle01"));
    ASSERT_TRUE(player->ColourEveryRegion());
    ASSERT_TRUE(player->Settle());
    player->Shot("level_complete_share_buttons");

    ASSERT_TRUE(TapShareButton("save_button"));
    const auto saved = SavedPictures();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(saved[0].filename().string().starts_with("castle01_"));
    EXPECT_EQ(saved[0].extension(), ".png");
    const auto image = Texture2D::LoadFile(saved[0]);
    ASSERT_TRUE(image);
    EXPECT_GT(image->Width(), 100);
    std::filesystem::copy_file(saved[0], shots / "share" / "castle01_share_image.png",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(Notification(), "Picture saved to device!");
    player->Shot("saved");

    ASSERT_TRUE(TapShareButton("share_other_button"));
    // The opener runs as a process of its own.
    for (int wait = 0; wait < 500 && !std::filesystem::exists(bin / "args"); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(bin.Read("args"), ShareManager::ShareImagePath().string() + "\n");

    ASSERT_TRUE(TapShareButton("instagram_button"));
    EXPECT_EQ(Notification(), "Instagram is not installed");
    player->Shot("instagram_missing");

    // A second picture's copy joins the first one.
    ASSERT_TRUE(player->TapNamed("library_button"));
    ASSERT_TRUE(player->ShowCategory("Patterns"));
    ASSERT_TRUE(player->TapTile("mosaic01"));
    ASSERT_TRUE(player->ColourEveryRegion());
    ASSERT_TRUE(TapShareButton("save_button"));
    ASSERT_EQ(SavedPictures().size(), 2u);
    for (const auto& file : SavedPictures()) {
        if (file.filename().string().starts_with("mosaic01_")) {
            std::filesystem::copy_file(file, shots / "share" / "mosaic01_share_image.png",
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
}

// A share image that cannot be written (a file where its folder goes) is no missing app: the
// player hears that the picture could not be shared, whichever button they pressed.
TEST_F(ShareThroughTest, AShareWhoseImageCannotBeWrittenSaysSo) {
    data.Write("images", "not a folder");
    ASSERT_NO_FATAL_FAILURE(StartGame("share_unwritable"));
    ASSERT_TRUE(player->ShowCategory("Patterns"));
    ASSERT_TRUE(player->TapTile("mosaic01"));
    ASSERT_TRUE(player->ColourEveryRegion());
    ASSERT_TRUE(player->Settle());

    auto* game = platform->GetScene().FindObjectOfType<GameScreen>();
    for (const char* button : {"instagram_button", "twitter_button", "share_other_button"}) {
        game->notificationText->SetText("");
        ASSERT_TRUE(TapShareButton(button)) << button;
        EXPECT_EQ(Notification(), GameScreen::NotSharedMessage) << button;
    }
    player->Shot("share_not_written");
    EXPECT_FALSE(std::filesystem::exists(bin / "args")) << "the opener is not started";
}

// A pictures folder that cannot be made (its parent is a file; the tests may run as root, for
// whom no folder is read-only) is a storage permission the desktop does not have.
TEST_F(ShareThroughTest, SavingWithoutTheStoragePermissionOpensThePermissionsPopup) {
    pictures.Write("not_a_folder", "");
    ::setenv("XDG_PICTURES_DIR", (pictures / "not_a_folder").c_str(), 1);
    ASSERT_NO_FATAL_FAILURE(StartGame("no_permission"));
    ASSERT_TRUE(player->ShowCategory("Patterns"));
    ASSERT_TRUE(player->TapTile("mosaic01"));
    ASSERT_TRUE(player->ColourEveryRegion());
    ASSERT_TRUE(player->Settle());

    ASSERT_TRUE(TapShareButton("save_button"));
    ASSERT_EQ(player->TopPopupId(), PermissionsPopup::Id);
    auto* popup = platform->GetScene().FindObjectOfType<PermissionsPopup>();
    ASSERT_TRUE(popup && popup->messageText.Get());
    EXPECT_EQ(popup->messageText->GetText(), PermissionsPopup::Message("Storage"));
    EXPECT_NE(popup->messageText->GetText().find("required Storage permission"), std::string::npos);
    EXPECT_EQ(Notification(), "");
    EXPECT_FALSE(std::filesystem::exists(ShareManager::ShareImagePath()))
        << "nothing is written without the permission";
    player->Shot("permission_missing");
}

TEST_F(PlayThroughTest, PlaysEveryScreenAndKeepsTheProgressAcrossARestart) {
    ASSERT_NO_FATAL_FAILURE(StartGame("first_run"));
    EXPECT_EQ(Balance("coins"), 0);
    EXPECT_EQ(Balance("hints"), 3);
    player->Shot("library");
    ExpectLooksLikeGolden("e2e_library");

    // A first picture, coloured region by region, ends on the awards.
    ASSERT_TRUE(player->ShowCategory("Fantasy"));
    ASSERT_TRUE(player->TapTile("castle01"));
    ASSERT_EQ(player->CurrentScreenId(), "game");
    LevelData* castle = Level("castle01");
    ASSERT_EQ(GameManager::Instance()->ActiveLevelData(), castle);
    ASSERT_TRUE(castle->LevelFileData());
    player->Shot("colouring");
    ASSERT_TRUE(player->ColourEveryRegion());
    ExpectLevelCompleteView(castle->coinsToAward);
    EXPECT_EQ(Balance("coins"), 5);
    EXPECT_EQ(Balance("hints"), 3 + GameManager::HintsAwarded);
    player->Shot("level_complete");
    ExpectLooksLikeGolden("e2e_level_complete");

    // Back in the library the tile is marked finished, and the works list has it.
    ASSERT_TRUE(player->TapNamed("library_button"));
    ASSERT_EQ(player->CurrentScreenId(), "main");
    ASSERT_TRUE(player->Tile("castle01"));
    EXPECT_TRUE(Shown(player->Tile("castle01")->completedIndicator));
    player->Shot("library_completed");
    ASSERT_TRUE(player->ShowSubScreen("works"));
    EXPECT_EQ(WorksIds(), std::vector<std::string>{"castle01"});
    EXPECT_TRUE(player->Tile("castle01"));
    ExpectUnderItsOwnHeading(*player->Tile("castle01")->GetGameObject());
    player->Shot("works");
    ASSERT_TRUE(player->ShowSubScreen("library"));

    // A finished picture offers a restart, which starts it blank.
    ASSERT_TRUE(player->TapTile("castle01"));
    ASSERT_EQ(player->TopPopupId(), "level_selected");
    auto* choice = platform->GetScene().FindObjectOfType<SelectLevelPopup>();
    ASSERT_TRUE(choice);
    EXPECT_TRUE(Shown(choice->restartButton));
    EXPECT_FALSE(Shown(choice->continueButton));
    EXPECT_FALSE(Shown(choice->unlockButton));
    EXPECT_EQ(choice->progressText->GetText(), "Finished");
    player->Shot("choice_popup");
    ExpectLooksLikeGolden("e2e_choice_popup");
    // Restarting wipes the colouring, so it asks first; keeping it changes nothing.
    ASSERT_TRUE(player->TapNamed("restart_button"));
    ASSERT_EQ(player->TopPopupId(), "restart_level");
    player->Shot("restart_question");
    ASSERT_TRUE(player->TapNamed("keep_colouring_button"));
    ASSERT_EQ(player->TopPopupId(), "level_selected");
    EXPECT_TRUE(castle->LevelSaveData().isCompleted);
    ASSERT_TRUE(player->TapNamed("restart_button"));
    ASSERT_TRUE(player->TapNamed("confirm_restart_button"));
    ASSERT_EQ(player->CurrentScreenId(), "game");
    EXPECT_TRUE(castle->LevelSaveData().coloredRegions.empty());
    EXPECT_FALSE(castle->LevelSaveData().isCompleted);
    player->Shot("restarted");

    // A hint brings a blank region of the selected colour into view, numbers and all.
    const int hinted = castle->GetSmallestUncoloredRegion(0);
    ASSERT_GE(hinted, 0);
    ASSERT_TRUE(player->TapNamed("hint_button"));
    EXPECT_EQ(Balance("hints"), 2 + GameManager::HintsAwarded);
    player->Shot("hint_zoomed");
    ASSERT_TRUE(player->ColourRegion(castle->LevelFileData()->regions[hinted]));
    player->Shot("hint_region_coloured");
    ASSERT_TRUE(player->TapNamed("back_button"));
    ASSERT_EQ(player->CurrentScreenId(), "main");
    ASSERT_TRUE(player->Tile("castle01"));
    EXPECT_TRUE(Shown(player->Tile("castle01")->playedIndicator));
    EXPECT_FALSE(Shown(player->Tile("castle01")->completedIndicator));

    // A locked picture with too few coins: the unlock ends in the not-enough popup.
    ASSERT_TRUE(player->ShowCategory("Animals"));
    ASSERT_TRUE(player->TapTile("horse01"));
    ASSERT_EQ(player->TopPopupId(), "level_selected");
    EXPECT_TRUE(Shown(choice->unlockButton));
    // Under two hundred panes of stained glass: the second step.
    EXPECT_EQ(choice->unlockAmountText->GetText(), "20");
    player->Shot("unlock_popup");
    ASSERT_TRUE(player->TapNamed("unlock_button"));
    ASSERT_EQ(player->TopPopupId(), "not_enough_currency");
    EXPECT_EQ(Balance("coins"), 5);
    EXPECT_FALSE(Level("horse01")->LevelSaveData().isUnlocked);
    auto* notEnough = platform->GetScene().FindObjectOfType<NotEnoughCurrencyPopup>();
    ASSERT_TRUE(notEnough);
    EXPECT_EQ(notEnough->titleText->GetText(), "Not enough coins");
    EXPECT_EQ(notEnough->shortfallText->GetText(), "You need 15 more coins.");
    // Reward ads are on, but no network of this build loads one, so no video is offered.
    EXPECT_FALSE(Shown(notEnough->rewardAdButton));
    player->Shot("not_enough_coins");
    ExpectLooksLikeGolden("e2e_not_enough_coins");
    ASSERT_TRUE(player->TapNamed("ok_button"));
    EXPECT_EQ(player->TopPopupId(), "");

    // Coins earned by finishing more pictures pay for it.
    ASSERT_NO_FATAL_FAILURE(Complete("Patterns", "mosaic01"));
    ASSERT_NO_FATAL_FAILURE(Complete("Fantasy", "castle02"));
    ASSERT_NO_FATAL_FAILURE(Complete("Nature", "island01"));
    ASSERT_NO_FATAL_FAILURE(Complete("Faces", "party01"));
    ASSERT_EQ(Balance("coins"), 35);
    ASSERT_TRUE(player->ShowCategory("Animals"));
    ASSERT_TRUE(player->TapTile("horse01"));
    ASSERT_EQ(player->TopPopupId(), "level_selected");
    ASSERT_TRUE(player->TapNamed("unlock_button"));
    EXPECT_EQ(Balance("coins"), 15);
    EXPECT_TRUE(Level("horse01")->LevelSaveData().isUnlocked);
    ASSERT_EQ(player->CurrentScreenId(), "game");
    EXPECT_EQ(GameManager::Instance()->ActiveLevelData(), Level("horse01"));
    player->Shot("unlocked");
    ASSERT_TRUE(player->TapNamed("back_button"));
    ASSERT_TRUE(player->Tile("horse01"));
    EXPECT_FALSE(Shown(player->Tile("horse01")->lockedIndicator));
    player->Shot("library_unlocked");

    // The back key: it closes the popup, then leaves the colouring screen, then quits.
    ASSERT_TRUE(player->ShowCategory("Fantasy"));
    ASSERT_TRUE(player->TapTile("castle01"));
    ASSERT_EQ(player->TopPopupId(), "level_selected");
    EXPECT_TRUE(Shown(choice->continueButton));
    // One region coloured since the restart.
    const auto& regions = castle->LevelFileData()->regions;
    const auto colourable = std::count_if(regions.begin(), regions.end(),
                                          [](const RegionData& r) { return r.colorIndex >= 0; });
    EXPECT_EQ(choice->progressText->GetText(),
              std::to_string(std::max(1, static_cast<int>(100 / colourable))) + "% coloured");
    player->PressBack();
    EXPECT_EQ(player->TopPopupId(), "");
    ASSERT_EQ(player->CurrentScreenId(), "main");
    ASSERT_TRUE(player->ShowCategory("Animals"));
    ASSERT_TRUE(player->TapTile("horse01"));
    ASSERT_EQ(player->CurrentScreenId(), "game");
    player->PressBack();
    ASSERT_EQ(player->CurrentScreenId(), "main");
    EXPECT_FALSE(Application::IsQuitRequested());
    // Newly finished pictures come first, a newly started one last.
    EXPECT_EQ(WorksIds(), (std::vector<std::string>{"party01", "island01", "castle02", "mosaic01",
                                                    "castle01"}));
    const Progress before = CurrentProgress();
    player->PressBack();
    ASSERT_TRUE(Application::IsQuitRequested());
    player.reset();
    platform.reset();

    // Another process on the same data folder shows what was left.
    const std::filesystem::path second = shots / "other_process_library.png";
    ASSERT_EQ(RunGameProgram(second), 0);
    const auto secondScreen = Texture2D::LoadFile(second);
    ASSERT_TRUE(secondScreen);

    ASSERT_NO_FATAL_FAILURE(StartGame("second_run"));
    EXPECT_EQ(CurrentProgress(), before);
    EXPECT_EQ(Balance("coins"), 15);
    EXPECT_EQ(Balance("hints"), 2 + 5 * GameManager::HintsAwarded);
    player->Shot("library");
    const auto screen = platform->CaptureScreen();
    ASSERT_TRUE(screen);
    // Both starts show the same library, counters and marks.
    EXPECT_TRUE(GoldenImage::Resembles(*secondScreen, *screen));
    ASSERT_TRUE(player->ShowCategory("Fantasy"));
    ASSERT_TRUE(player->Tile("castle01"));
    EXPECT_TRUE(Shown(player->Tile("castle01")->playedIndicator));
    ASSERT_TRUE(player->Tile("castle02"));
    EXPECT_TRUE(Shown(player->Tile("castle02")->completedIndicator));
    ASSERT_TRUE(player->ShowSubScreen("works"));
    // Finished ones first, each group in library order.
    EXPECT_EQ(WorksIds(), (std::vector<std::string>{"island01", "party01", "castle02", "mosaic01",
                                                    "castle01"}));
    player->Shot("works");
}

}  // namespace
}  // namespace tessera::testing
