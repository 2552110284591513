#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../create/ImageFiles.h"
#include "GameStart.h"
#include "Player.h"
#include "create/OwnPictureBuild.h"
#include "create/OwnPictureJob.h"
#include "create/OwnPicturePreview.h"
#include "create/OwnPictureStore.h"
#include "create/OwnPictures.h"
#include "currency/CurrencyManager.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FileReader.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FileChooser.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"
#include "screens/CreateScreen.h"
#include "screens/GameScreen.h"
#include "screens/LevelListItem.h"
#include "screens/MainScreen.h"
#include "screens/MyPicturesStrip.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessera::testing {
namespace {

// The player's pictures folder, as the chooser starts in it.
class PicturesFolder {
public:
    PicturesFolder() {
        if (const char* previous = std::getenv("XDG_PICTURES_DIR")) {
            previous_ = previous;
        }
        std::filesystem::create_directories(dir_ / "Holiday");
        WritePng(dir_ / "meadow.png", SyntheticPhoto(480, 360));
        dir_.Write("notes.txt", "not a picture");
        dir_.Write("broken.jpg", "not a jpeg either");
        setenv("XDG_PICTURES_DIR", dir_.Path().c_str(), 1);
    }
    ~PicturesFolder() {
        if (previous_) {
            setenv("XDG_PICTURES_DIR", previous_->c_str(), 1);
        } else {
            unsetenv("XDG_PICTURES_DIR");
        }
    }
    const std::filesystem::path& Path() const { return dir_.Path(); }

private:
    TempDir dir_;
    std::optional<std::string> previous_;
};

class CreatePlayTest : public ::testing::Test {
protected:
    void StartGame(const std::string& run) {
        StartShippedGame(platform, player, data.Path(), shots / run);
    }

    CreateScreen& Create() { return *platform->GetScene().FindObjectOfType<CreateScreen>(); }

    // Frames until the condition holds; the worker runs on wall-clock time, so frames are
    // spaced out a little rather than counted.
    template <class Condition>
    bool WaitFor(Condition condition, double seconds = 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            platform->RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    PicturesFolder pictures;
    TempDir data;
    const std::filesystem::path shots = std::filesystem::path(TESSERA_E2E_SHOTS_DIR) / "create";
    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<Player> player;
};

// From the pictures folder to a finished picture, by taps only: the chooser lists the folder's
// sub folder and images, a file that is no image is refused with a message, the photo's detail
// is chosen with a live preview, the build runs with its progress panel, and the picture is
// played to the end. It is then listed under "My pictures", also after a restart, until deleted.
TEST_F(CreatePlayTest, OwnImageIsMadeIntoAPicturePlayedToTheEndAndListedUntilDeleted) {
    StartGame("first");
    ASSERT_TRUE(player->ShowSubScreen("create"));
    EXPECT_EQ(Create().chooser->Folder(), pictures.Path());
    EXPECT_TRUE(player->Find("folder_Holiday"));
    EXPECT_TRUE(player->Find("file_meadow.png"));
    EXPECT_FALSE(player->Find("file_notes.txt"));
    player->Shot("create_chooser");

    {
        LogCapture log;
        ASSERT_TRUE(player->TapNamed("file_broken.jpg"));
        ASSERT_TRUE(WaitFor([this] { return !Create().messageText->GetText().empty(); }));
        EXPECT_EQ(Create().messageText->GetText(),
                  "This file cannot be made into a picture: not a PNG or JPEG image.");
        EXPECT_TRUE(log.Contains(LogType::Error, "[OwnPictures] Cannot preview " +
                                                     (pictures.Path() / "broken.jpg").string() +
                                                     ": not a PNG or JPEG image"));
        EXPECT_FALSE(Create().makeButton->Interactable()) << "nothing to make from this file";
        player->Shot("create_bad_file");
        ASSERT_TRUE(player->TapNamed("choose_another"));
    }

    ASSERT_TRUE(player->TapNamed("file_meadow.png"));
    ASSERT_EQ(Create().CurrentPanel(), CreateScreen::Panel::Detail);
    EXPECT_TRUE(Create().makeButton->Interactable());
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(player->TapNamed("fewer"));
    }
    ASSERT_TRUE(player->TapNamed("Large"));
    EXPECT_EQ(Create().Detail().colors, OwnPictureDetail::kMinColors);
    ASSERT_TRUE(WaitFor([this] { return Create().PreviewReady(); }));
    player->Settle();
    player->Shot("create_detail");

    // Made from the preview shown, the picture is only saved; a change just before the making
    // has it built behind the progress panel.
    ASSERT_TRUE(player->TapNamed("Medium"));
    ASSERT_TRUE(player->TapNamed("make"));
    ASSERT_EQ(Create().CurrentPanel(), CreateScreen::Panel::Progress);
    player->Shot("create_progress");
    ASSERT_TRUE(WaitFor([this] { return player->CurrentScreenId() == "game"; }));
    ASSERT_TRUE(player->Settle());
    LevelData* level = GameManager::Instance()->ActiveLevelData();
    ASSERT_TRUE(level);
    ASSERT_EQ(OwnPictures::Instance()->Levels().size(), 1u);
    EXPECT_EQ(OwnPictures::Instance()->Levels()[0], level);
    EXPECT_EQ(OwnPictures::Instance()->EntryFor(level)->name, "meadow");
    player->Shot("create_playing");
    const int hints = CurrencyManager::Instance()->GetAmount("hints");
    ASSERT_TRUE(player->ColourEveryRegion());
    EXPECT_TRUE(level->LevelSaveData().isCompleted);
    EXPECT_EQ(CurrencyManager::Instance()->GetAmount("hints"), hints) << "own pictures earn none";
    EXPECT_FALSE(platform->GetScene()
                     .FindObjectOfType<GameScreen>()
                     ->awardedHintTextContainer->ActiveInHierarchy());
    player->Shot("create_played");
    const std::string id = level->Id();

    StartGame("second");
    ASSERT_TRUE(player->ShowSubScreen("works"));
    auto* strip = platform->GetScene().FindObjectOfType<MyPicturesStrip>();
    ASSERT_EQ(strip->TileCount(), 1u);
    EXPECT_EQ(OwnPictures::Instance()->Levels()[0]->Id(), id);
    EXPECT_TRUE(OwnPictures::Instance()->Levels()[0]->LevelSaveData().isCompleted);
    player->Settle();
    player->Shot("create_my_pictures");
    ASSERT_TRUE(GameManager::Instance()->IsLevelPlaying(id));
    ASSERT_TRUE(player->TapNamed("delete_picture"));
    player->Settle();
    player->Shot("create_delete_asked");
    ASSERT_TRUE(player->TapNamed("keep_button"));
    player->Settle();
    EXPECT_EQ(strip->TileCount(), 1u) << "kept";
    ASSERT_TRUE(player->TapNamed("delete_picture"));
    player->Settle();
    ASSERT_TRUE(player->TapNamed("delete_button"));
    player->Settle();
    EXPECT_EQ(strip->TileCount(), 0u);
    EXPECT_FALSE(GameManager::Instance()->IsLevelPlaying(id)) << "its progress goes with it";
    EXPECT_TRUE(OwnPictures::Instance()->Levels().empty());
    StartGame("third");
    EXPECT_TRUE(OwnPictures::Instance()->Levels().empty());
}

// Escape steps back inside the tab, from the making to the preview to the file list, and only
// then quits. The list follows its folder: an image and the gallery's own folder that appear
// after launch are listed.
TEST_F(CreatePlayTest, BackKeyStepsBackThroughTheTabAndTheListFollowsItsFolder) {
    StartGame("back");
    ASSERT_TRUE(player->ShowSubScreen("create"));
    EXPECT_FALSE(player->Find("file_later.png"));
    WritePng(pictures.Path() / "later.png", SyntheticPhoto(480, 360));
    std::filesystem::create_directories(pictures.Path() / "Tessera");
    platform->RunFor(1.5f);
    EXPECT_TRUE(player->Find("folder_Tessera"));
    ASSERT_TRUE(player->TapNamed("file_later.png"));
    ASSERT_EQ(Create().CurrentPanel(), CreateScreen::Panel::Detail);

    ASSERT_TRUE(player->TapNamed("make"));
    ASSERT_EQ(Create().CurrentPanel(), CreateScreen::Panel::Progress);
    player->PressBack();
    EXPECT_EQ(Create().CurrentPanel(), CreateScreen::Panel::Detail) << "the making is cancelled";
    EXPECT_EQ(Create().ChosenImage(), pictures.Path() / "later.png");
    player->PressBack();
    EXPECT_EQ(Create().CurrentPanel(), CreateScreen::Panel::Choose);
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_EQ(player->CurrentScreenId(), "main");
    player->Shot("create_back_to_list");
    player->PressBack();
    EXPECT_TRUE(Application::IsQuitRequested());
}

// The pictures of a row, in view or not, that hold a tile showing their picture.
std::set<std::string> TiledPictures(const GameObject& object) {
    std::set<std::string> ids;
    const auto* tile = object.GetComponent<LevelListItem>();
    if (tile && object.ActiveInHierarchy() && !tile->LevelId().empty()) {
        ids.insert(tile->LevelId());
    }
    for (const auto& child : object.Children()) {
        ids.merge(TiledPictures(*child));
    }
    return ids;
}

const GameObject* TileOf(const GameObject& object, const std::string& levelId) {
    const auto* tile = object.GetComponent<LevelListItem>();
    if (tile && object.ActiveInHierarchy() && tile->LevelId() == levelId) {
        return &object;
    }
    for (const auto& child : object.Children()) {
        if (const GameObject* found = TileOf(*child, levelId)) {
            return found;
        }
    }
    return nullptr;
}

// A player with many pictures of their own gets a row that holds tiles only where it is in
// view, so that the game does not build and load every picture at its start; scrolled to its
// end, the row shows the oldest pictures.
TEST_F(CreatePlayTest, ARowOfManyOwnPicturesTilesOnlyThoseInView) {
    constexpr int kPictures = 40;
    OwnPictureStore store = OwnPictureStore::InDataFolder(data.Path());
    std::string error;
    const std::string bytes = *FileReader::ReadAll(
        std::string(TESSERA_ASSETS_DIR) + "/Pictures/pencil01_bytes.bytes", 1 << 20, error);
    std::vector<OwnPictureStore::Entry> entries;
    for (int i = 0; i < kPictures; ++i) {
        entries.push_back({"p" + std::to_string(i), "pencil", 512, 512, 5});
        const FileWriteResult written = store.WriteLevel(
            entries.back().id, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        ASSERT_TRUE(written.Written()) << written.failure;
    }
    ASSERT_TRUE(store.WriteIndex(entries));
    StartGame("many");
    ASSERT_TRUE(player->ShowSubScreen("works"));
    ASSERT_TRUE(player->Settle());
    auto* strip = platform->GetScene().FindObjectOfType<MyPicturesStrip>();
    EXPECT_EQ(strip->TileCount(), static_cast<std::size_t>(kPictures));
    const std::set<std::string> first = TiledPictures(*strip->GetGameObject());
    EXPECT_TRUE(first.contains("my_p39")) << "newest first";
    EXPECT_LT(first.size(), 8u);

    strip->scrollView.Get()->SetNormalizedPosition({1, 0});
    ASSERT_TRUE(player->Settle());
    const std::set<std::string> last = TiledPictures(*strip->GetGameObject());
    EXPECT_TRUE(last.contains("my_p0"));
    EXPECT_FALSE(last.contains("my_p39"));
    EXPECT_LT(last.size(), 8u);
    player->Shot("many_own_pictures_scrolled");

    // The tiles serve one picture after another: the delete button removes the one shown.
    ASSERT_TRUE(player->TapNamed("delete_picture", TileOf(*strip->GetGameObject(), "my_p0")));
    player->Settle();
    ASSERT_TRUE(player->TapNamed("delete_button"));
    player->Settle();
    EXPECT_EQ(strip->TileCount(), static_cast<std::size_t>(kPictures - 1));
    EXPECT_EQ(OwnPictures::Instance()->Levels().back()->Id(), "my_p1");
    EXPECT_FALSE(std::filesystem::exists(data / "my_pictures" / "p0.txt"));
    EXPECT_TRUE(std::filesystem::exists(data / "my_pictures" / "p1.txt"));
}

// The screen as drawn frame after frame, and then as drawn afresh: with every canvas gone for a
// frame, the next frame draws the whole screen again.
std::pair<std::vector<Color32>, std::vector<Color32>> KeptAndFreshScreen(
    HeadlessPlatform& platform) {
    auto capture = [&platform] {
        auto screen = platform.CaptureScreen();
        return screen ? screen->Pixels() : std::vector<Color32>{};
    };
    std::vector<Color32> kept = capture();
    const std::vector<Canvas*> canvases = Canvas::Roots();
    for (Canvas* canvas : canvases) {
        canvas->SetEnabled(false);
    }
    platform.RunFrame();
    for (Canvas* canvas : canvases) {
        canvas->SetEnabled(true);
    }
    platform.RunFrame();
    return {std::move(kept), capture()};
}

// A new preview of the same size as the last, after a change of the colour count or of the
// image, is drawn whole: what the screen keeps is what a fresh drawing shows.
TEST_F(CreatePlayTest, EachPreviewIsDrawnWhole) {
    WritePng(pictures.Path() / "dusk.png", SyntheticPhoto(480, 360, true));
    StartGame("preview");
    ASSERT_TRUE(player->ShowSubScreen("create"));
    ASSERT_TRUE(player->TapNamed("file_meadow.png"));
    ASSERT_TRUE(WaitFor([this] { return Create().PreviewReady(); }));
    ASSERT_TRUE(player->Settle());
    const std::vector<Color32> first = platform->CaptureScreen()->Pixels();

    const std::vector<std::function<void()>> changes = {
        [this] { ASSERT_TRUE(player->TapNamed("fewer")); },
        [this] {
            ASSERT_TRUE(player->TapNamed("choose_another"));
            ASSERT_TRUE(player->TapNamed("file_dusk.png"));
        },
    };
    for (std::size_t c = 0; c < changes.size(); ++c) {
        SCOPED_TRACE(c);
        changes[c]();
        ASSERT_TRUE(WaitFor([this] { return Create().PreviewReady(); }));
        ASSERT_TRUE(player->Settle());
        const auto [kept, fresh] = KeptAndFreshScreen(*platform);
        ASSERT_EQ(kept.size(), fresh.size());
        ASSERT_FALSE(kept.empty());
        EXPECT_NE(kept, first) << "the preview changed";
        long differing = 0;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            differing += kept[i] == fresh[i] ? 0 : 1;
        }
        EXPECT_EQ(differing, 0);
    }
    player->Shot("create_second_preview");
}

struct MakingMoment {
    const char* name;
    // Whether "Make picture" waits for the preview of the last change to show.
    bool previewShown;
};

void PrintTo(const MakingMoment& moment, std::ostream* out) {
    *out << moment.name;
}

class CreatePreviewTest : public CreatePlayTest,
                          public ::testing::WithParamInterface<MakingMoment> {};

// After a change of the colour count and of the region size, the picture made is the one the
// preview shows, pressed once the preview is there or while it is still being built: one build
// of the detail chosen, never another one for the making.
TEST_P(CreatePreviewTest, ThePictureMadeIsTheOneThePreviewShows) {
    StartGame(GetParam().name);
    ASSERT_TRUE(player->ShowSubScreen("create"));
    ASSERT_TRUE(player->TapNamed("file_meadow.png"));
    ASSERT_TRUE(WaitFor([this] { return Create().PreviewReady(); }));
    ASSERT_TRUE(player->TapNamed("fewer"));
    ASSERT_TRUE(player->TapNamed("Large"));
    const OwnPictureDetail detail = Create().Detail();
    std::vector<Color32> shown;
    if (GetParam().previewShown) {
        ASSERT_TRUE(WaitFor([this] { return Create().PreviewReady(); }));
        const auto* texture =
            dynamic_cast<const Texture2D*>(Create().previewImage->GetTexture().get());
        ASSERT_TRUE(texture);
        shown = texture->Pixels();
    }
    std::set<CreateStage> stages;
    Create().job->OnProgress += [&stages](CreateStage stage, float) { stages.insert(stage); };
    ASSERT_TRUE(player->TapNamed("make"));
    ASSERT_TRUE(WaitFor([this] { return player->CurrentScreenId() == "game"; }));
    if (GetParam().previewShown) {
        EXPECT_FALSE(stages.contains(CreateStage::Colors)) << "the preview's build is saved";
    }

    const std::filesystem::path image = pictures.Path() / "meadow.png";
    const OwnPictureBuild::Result built = OwnPictureBuild::Run(image, detail);
    ASSERT_TRUE(built.Succeeded()) << built.error;
    LevelData* level = GameManager::Instance()->ActiveLevelData();
    ASSERT_TRUE(level);
    const std::string id = OwnPictures::Instance()->EntryFor(level)->id;
    EXPECT_EQ(data.Read("my_pictures/" + id + "_bytes.bytes"),
              std::string(built.bytes.begin(), built.bytes.end()));
    if (GetParam().previewShown) {
        EXPECT_EQ(shown, OwnPicturePreview::Draw(built.level).pixels);
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, CreatePreviewTest,
                         ::testing::Values(MakingMoment{"made_once_shown", true},
                                           MakingMoment{"made_while_building", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The preview of a file chosen again is made from the file as it is now, not as it was read.
TEST_F(CreatePlayTest, AFileChosenAgainIsReadAgain) {
    StartGame("chosen_again");
    ASSERT_TRUE(player->ShowSubScreen("create"));
    ASSERT_TRUE(player->TapNamed("file_meadow.png"));
    ASSERT_TRUE(WaitFor([this] { return Create().PreviewReady(); }));
    auto shown = [this] {
        return dynamic_cast<const Texture2D&>(*Create().previewImage->GetTexture()).Pixels();
    };
    const std::vector<Color32> before = shown();
    ASSERT_TRUE(player->TapNamed("choose_another"));
    WritePng(pictures.Path() / "meadow.png", SyntheticPhoto(480, 360, true));
    ASSERT_TRUE(player->TapNamed("file_meadow.png"));
    ASSERT_TRUE(WaitFor([this] { return Create().PreviewReady(); }));
    EXPECT_NE(shown(), before);
}

// A file dropped on the window opens it in the Create tab, from wherever the player was.
TEST_F(CreatePlayTest, DroppedFileOpensInTheCreateTab) {
    StartGame("drop");
    ASSERT_TRUE(player->ShowSubScreen("works"));
    Application::OnFileDropped()(pictures.Path() / "meadow.png");
    player->Settle();
    auto* main = platform->GetScene().FindObjectOfType<MainScreen>();
    EXPECT_EQ(main->subScreens[main->CurrentSubScreenIndex()].screen->Id(), "create");
    EXPECT_EQ(Create().CurrentPanel(), CreateScreen::Panel::Detail);
    EXPECT_EQ(Create().ChosenImage(), pictures.Path() / "meadow.png");
}

}  // namespace
}  // namespace tessera::testing
