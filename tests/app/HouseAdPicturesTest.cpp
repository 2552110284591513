/*
 * Tests how HouseAdPictures chooses a picture, draws it and answers with a house ad. The fixture
 * writes small level files into a temporary resources folder and offers them through a Library of
 * two callbacks, one listing the levels and one recording which level was opened. A request for a
 * loaded level is answered at once, while one for an unloaded level is answered during later
 * frames, after a worker thread has parsed the file. Further tests cover cancelling, the lifetime
 * of the drawn picture, the order of preference and the titles.
 */
#include "app/views/HouseAdPictures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/views/HouseAdView.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "levels/LevelBytesParser.h"
#include "levels/LevelData.h"
#include "levels/LoadManager.h"
#include "support/LevelBytesWriter.h"
#include "support/TempDir.h"

namespace tessera {
namespace {

using testing::LevelBytesWriter;

// Red, green and a region that is never coloured, side by side; nothing of it coloured yet.
LevelBytesWriter ThreeBands() {
    LevelBytesWriter file;
    // The picture is 1800 x 600 and each band 600 wide, in the order red, green and the one with
    // colour index -1.
    file.Header(1800, 600, {{255, 0, 0}, {0, 255, 0}});
    file.Regions({LevelBytesWriter::Square(0, 0, 0, 600, 600),
                  LevelBytesWriter::Square(1, 600, 0, 600, 600),
                  LevelBytesWriter::Square(-1, 1200, 0, 600, 600)});
    return file;
}

Color32 PixelOf(RenderTexture& texture, int x, int y) {
    // ReadPixels reads from the active render texture, so the wanted one is made active for the
    // read and the previous one put back afterwards.
    RenderTexture* previous = RenderTexture::Active();
    RenderTexture::SetActive(&texture);
    Texture2D pixel(1, 1);
    pixel.ReadPixels({x, y, 1, 1}, 0, 0);
    RenderTexture::SetActive(previous);
    return pixel.GetPixel(0, 0);
}

// A library of picture files in a temporary folder, drawn headless.
class HouseAdPicturesTest : public ::testing::Test {
protected:
    // Writes both files of the level in either case. With loaded set, the same bytes are also
    // parsed in memory, so a request can be answered without the loader; otherwise the level knows
    // its path alone.
    LevelData* AddLevel(const std::string& id, bool loaded) {
        const LevelBytesWriter bytes = ThreeBands();
        dir.Write("Pictures/" + id + ".txt", id + "\nPictures/" + id);
        dir.Write("Pictures/" + id + "_bytes.bytes", bytes.String());
        auto level = std::make_unique<LevelData>();
        level->levelFile = "Pictures/" + id;
        if (loaded) {
            auto data = std::make_unique<LevelFileData>();
            std::string error;
            EXPECT_TRUE(LevelBytesParser::Parse(bytes.Bytes(), *data, error)) << error;
            level->SetLevelFileData(std::move(data));
        }
        // The vector holds pointers, so the returned address stays valid when later levels make it
        // grow.
        levels.push_back(std::move(level));
        return levels.back().get();
    }
    HouseAdPictures::Library Library() {
        // Both callbacks capture the fixture, which must outlive the pictures object. The list is
        // put together anew on each call, so levels added later are included.
        return {.levels =
                    [this] {
                        std::vector<LevelData*> all;
                        for (const auto& level : levels) {
                            all.push_back(level.get());
                        }
                        return all;
                    },
                .open = [this](LevelData* level) { opened.push_back(level); }};
    }

    // The folders are declared before the platform, which takes their paths.
    testing::TempDir dir;
    testing::TempDir data;
    HeadlessPlatform platform{{.resourcesRoot = dir.Path(),
                               .persistentDataPath = data.Path(),
                               .render = true,
                               .screenWidth = 540,
                               .screenHeight = 960,
                               .antiAliasing = 1}};
    std::vector<std::unique_ptr<LevelData>> levels;
    std::vector<LevelData*> opened;
};

TEST_F(HouseAdPicturesTest, DrawsEveryRegionInItsColourWithinTheSizeAsked) {
    ASSERT_TRUE(platform.Renders());
    LevelData* level = AddLevel("apple02", true);
    HouseAdPictures pictures(Library(), 1);
    HouseAd ad;
    // A result of 0 means that the callback has already run; a request still pending gives a
    // non-zero number, which Cancel accepts.
    EXPECT_EQ(pictures.Request(768, [&ad](HouseAd answer) { ad = std::move(answer); }), 0);
    ASSERT_TRUE(ad.picture);
    // The longer side is scaled to the size asked and the shape kept: 1800 x 600 becomes 768 x
    // 256.
    EXPECT_EQ(ad.picture->Width(), 768);
    EXPECT_EQ(ad.picture->Height(), 256);
    EXPECT_EQ(ad.title, "Apple");
    auto& texture = static_cast<RenderTexture&>(*ad.picture);
    // At 768 pixels wide each band takes 256, so x 128, 384 and 640 are the middles of the three.
    // The band without a colour comes out white.
    EXPECT_EQ(PixelOf(texture, 128, 128), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(PixelOf(texture, 384, 128), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(PixelOf(texture, 640, 128), (Color32{255, 255, 255, 255}));
    // Drawing the picture in full colour must leave the player's progress untouched.
    EXPECT_TRUE(level->LevelSaveData().coloredRegions.empty());

    ad.open();
    EXPECT_EQ(opened, std::vector<LevelData*>{level});
}

TEST_F(HouseAdPicturesTest, ThePresenterLetsGoOfThePictureWhenTheAdEnds) {
    AddLevel("apple02", true);
    std::unique_ptr<CanvasPresenter> presenter =
        HouseAdView::Build(platform.GetScene(), std::make_unique<HouseAdPictures>(Library(), 1));
    platform.RunFrame();
    presenter->BeginFullScreen(FullScreenAdKind::Interstitial);
    // A weak pointer watches the texture without keeping it alive, so it expires once the
    // presenter and its view have let go.
    const std::weak_ptr<Texture> picture = presenter->FullScreen()->Picture()->GetTexture();
    ASSERT_FALSE(picture.expired());
    // Fitted to the screen's picture frame, at most 768 pixels.
    EXPECT_LT(picture.lock()->Width(), 768);
    platform.RunFrame();
    presenter->EndFullScreen();
    platform.RunFrame();
    EXPECT_TRUE(picture.expired());
}

TEST_F(HouseAdPicturesTest, LoadsAPictureThatIsNotLoadedBeforeAnswering) {
    // Unloaded levels are read through the LoadManager, so one has to be in the scene.
    platform.GetScene().CreateObject("loader")->AddComponent<LoadManager>();
    AddLevel("pear01", false);
    HouseAdPictures pictures(Library(), 1);
    int answers = 0;
    HouseAd ad;
    const int request = pictures.Request(256, [&](HouseAd answer) {
        ++answers;
        ad = std::move(answer);
    });
    EXPECT_NE(request, 0);
    // The answer must not come from within Request when the level still has to be loaded.
    EXPECT_EQ(answers, 0);
    // The file is parsed on a worker thread, which needs time the frames do not take.
    ASSERT_TRUE(platform.RunUntil(
        [&] {
            // One millisecond per check gives the worker about two seconds or more over the 2000
            // frames allowed.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return answers > 0;
        },
        2000));
    EXPECT_EQ(answers, 1);
    ASSERT_TRUE(ad.picture);
    EXPECT_EQ(ad.picture->Width(), 256);

    // Drops the parsed data so that the next request has to load again. With the data in place it
    // would be answered at once, before Cancel could act.
    levels.back()->SetLevelFileData(nullptr);
    const int cancelled = pictures.Request(256, [&](HouseAd) { ++answers; });
    pictures.Cancel(cancelled);
    // Leaves the worker time to finish, so that an answer delivered in spite of Cancel would raise
    // the count to 2.
    for (int frame = 0; frame < 100; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        platform.RunFrame();
    }
    EXPECT_EQ(answers, 1);
}

struct PickCase {
    std::string name;
    // Per picture: completed, locked.
    std::vector<std::pair<bool, bool>> pictures;
    // Indices into pictures that Pick may return.
    std::vector<int> allowed;
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const PickCase& c, std::ostream* out) {
    *out << c.name;
}

// Deriving from the plain fixture reuses its level files and library, while the interface adds the
// parameter.
class HouseAdPickTest : public HouseAdPicturesTest,
                        public ::testing::WithParamInterface<PickCase> {};

TEST_P(HouseAdPickTest, PrefersUnfinishedUnlockedPictures) {
    const PickCase& c = GetParam();
    for (std::size_t i = 0; i < c.pictures.size(); ++i) {
        LevelData* level = AddLevel("p" + std::to_string(i) + "x", false);
        level->LevelSaveData().isCompleted = c.pictures[i].first;
        level->locked = c.pictures[i].second;
    }
    HouseAdPictures pictures(Library(), 3);
    std::vector<bool> seen(levels.size(), false);
    // Repeated draws collect the set of pictures that can come up. The check below works both
    // ways: an allowed picture must appear at least once, and a single appearance of another one
    // fails.
    for (int draw = 0; draw < 40; ++draw) {
        LevelData* picked = pictures.Pick();
        ASSERT_TRUE(picked);
        for (std::size_t i = 0; i < levels.size(); ++i) {
            seen[i] = seen[i] || levels[i].get() == picked;
        }
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const bool allowed = std::find(c.allowed.begin(), c.allowed.end(), i) != c.allowed.end();
        EXPECT_EQ(seen[i], allowed) << "picture " << i;
    }
}

// In the first case pictures 2 and 3 are both unfinished and unlocked, so they alone may be
// picked. In the second no picture is both, and the unfinished one wins although it is locked. In
// the third everything is completed, and even the locked picture is allowed.
INSTANTIATE_TEST_SUITE_P(
    Library, HouseAdPickTest,
    ::testing::Values(PickCase{"UnfinishedUnlockedOnly",
                               {{true, false}, {false, true}, {false, false}, {false, false}},
                               {2, 3}},
                      PickCase{
                          "LockedWhenNothingElseIsUnfinished", {{true, false}, {false, true}}, {1}},
                      PickCase{"AnyWhenAllAreCompleted", {{true, false}, {true, true}}, {0, 1}}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return info.param.name; });

TEST(HouseAdTitleTest, ReadsTheIdWithoutItsNumber) {
    testing::TempDir dir;
    HeadlessPlatform platform{{.resourcesRoot = dir.Path()}};
    // The trailing digits go, an underscore becomes a space and the first letter a capital; an id
    // of digits alone leaves an empty title.
    for (const auto& [id, title] : std::vector<std::pair<std::string, std::string>>{
             {"apple02", "Apple"}, {"ice_cream01", "Ice cream"}, {"42", ""}}) {
        // The level is given just a path, so its id has to come from the first line of this file.
        dir.Write("Pictures/" + id + ".txt", id + "\nPictures/" + id);
        LevelData level;
        level.levelFile = "Pictures/" + id;
        EXPECT_EQ(HouseAdPictures::Title(level), title) << id;
    }
}

}  // namespace
}  // namespace tessera
