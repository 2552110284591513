#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PictureAreaFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CachedLayer.h"
#include "picture/ColorNumbersText.h"
#include "picture/PictureImage.h"

namespace tessera::testing {
namespace {

const std::filesystem::path kHighlight =
    std::filesystem::path(TESSERA_ASSETS_DIR) / "Textures/region_highlight.png";

// The colouring screen drawn with GL, the picture kept in a cached layer as the game keeps it,
// shown at a fractional zoom and pan with its numbers and the highlight texture.
class PictureAreaRedrawTest : public PictureAreaFixture, public ::testing::WithParamInterface<int> {
protected:
    PictureAreaRedrawTest()
        : PictureAreaFixture({.render = true,
                              .screenWidth = 1080,
                              .screenHeight = 1920,
                              .antiAliasing = GetParam()}) {
        layer = content->GetGameObject()->AddComponent<CachedLayer>();
        layer->SetOpaque(true);
        auto highlight = Texture2D::LoadFile(kHighlight);
        if (highlight) {
            highlight->SetWrapMode(TextureWrapMode::Repeat);
        }
        area->regionBackground = highlight;
        area->numberTextColor = Color::FromBytes(74, 74, 74);
        area->settings.numberPadding = 20;
        area->settings.digitSpacing = 10;
        Initialize();
    }

    // Slanted cells of three colours, 100 picture pixels apart, parted by thin gaps; number
    // sizes from 30 to 85, so that the zoom shows some numbers and hides others.
    LevelData* Mosaic() {
        std::vector<LevelBytesWriter::Region> regions;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                const int i = row * 4 + column;
                regions.push_back(Polygon(i % 3, column * 100, row * 100,
                                          {2.5f, 1.5f, 97.2f, 6.5f, 96.5f, 97.5f, 4.5f, 92.5f},
                                          column * 100 + 50, row * 100 + 50, 30 + 5 * i));
            }
        }
        // A speck whose number is larger than the speck itself.
        regions[10] = Polygon(1, 240, 240, {0, 0, 20.5f, 0, 20.5f, 19.5f, 0, 19.5f}, 250, 250, 90);
        return Picture(400, 300, regions);
    }

    // A lattice of small slanted cells of three colours in a shuffled order, so that each
    // colour's cells lie scattered over the whole picture, as in a large shipped picture.
    LevelData* Lattice() {
        constexpr int kCells = 36;
        constexpr int kPitch = 22;
        std::vector<LevelBytesWriter::Region> regions;
        for (int row = 0; row < kCells; ++row) {
            for (int column = 0; column < kCells; ++column) {
                const int color = (row * 7 + column * 5 + row * column) % 3;
                regions.push_back(Polygon(color, column * kPitch, row * kPitch,
                                          {0.5f, 0.8f, 21.3f, 1.6f, 20.6f, 21.2f, 1.4f, 20.5f},
                                          column * kPitch + 11, row * kPitch + 11, 12));
            }
        }
        return Picture(kCells * kPitch, kCells * kPitch, regions);
    }

    void ColorRegion(int regionId) {
        const RegionData& region = area->ShownLevel()->LevelFileData()->regions[regionId];
        bool completed = false;
        bool hints = false;
        bool coins = false;
        ASSERT_TRUE(game->TryColorRegion(region.numberX, region.numberY, region.colorIndex,
                                         completed, hints, coins));
        area->NotifyRegionColored();
    }

    // As the colouring screen does: the picture is told which region the tap coloured.
    void ColorRegionById(int regionId) {
        const RegionData& region = area->ShownLevel()->LevelFileData()->regions[regionId];
        const std::optional<RegionColored> colored =
            game->ColorRegionAt(region.numberX, region.numberY, region.colorIndex);
        ASSERT_TRUE(colored);
        EXPECT_EQ(colored->regionId, regionId);
        area->NotifyRegionColored(colored->regionId);
    }

    std::vector<Color32> Screen() {
        auto screen = platform.CaptureScreen();
        return screen ? screen->Pixels() : std::vector<Color32>{};
    }

    // The change is drawn as part of the kept picture, and the screen then shows exactly what
    // rendering the whole picture afresh shows.
    void ExpectPartOfTheKeptPictureRedrawn(const std::function<void()>& change) {
        ExpectShownAsAFreshRenderShowsIt(change, 1);
    }

    // The change is shown with the kept picture rendered again in parts that many times (none:
    // only composited anew), and the screen then shows exactly what a fresh render shows.
    void ExpectShownAsAFreshRenderShowsIt(const std::function<void()>& change, int partialRenders) {
        const int full = layer->RestRenders();
        const int partial = layer->PartialRenders();
        const std::uint64_t drawings = platform.GetRenderer()->Screen().Drawings();
        change();
        platform.RunFrame();
        EXPECT_EQ(layer->RestRenders(), full);
        EXPECT_EQ(layer->PartialRenders(), partial + partialRenders);
        EXPECT_GT(platform.GetRenderer()->Screen().Drawings(), drawings) << "nothing shown";
        const std::vector<Color32> redrawn = Screen();
        layer->SetEnabled(false);
        platform.RunFrame();
        layer->SetEnabled(true);
        platform.RunFrame();
        ASSERT_EQ(layer->RestRenders(), full + 1);
        const std::vector<Color32> fresh = Screen();
        ASSERT_EQ(redrawn.size(), fresh.size());
        int differing = 0;
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            differing += !(redrawn[i] == fresh[i]);
        }
        EXPECT_EQ(differing, 0);
    }

    // The mosaic at a zoom and offset that put region edges between screen pixels.
    void PlayMosaicZoomedOffCentre() {
        Play(Mosaic());
        scroll->SetCurrentZoom(1.37f);
        content->SetAnchoredPosition({13.3f, -7.6f});
        scroll->OnZoom({1.37f, 1.37f});
        platform.RunFrames(3);
    }

    CachedLayer* layer = nullptr;
};

TEST_P(PictureAreaRedrawTest, ColouringRedrawsJustTheRegionAndMatchesAFreshRender) {
    ASSERT_TRUE(platform.Renders());
    ASSERT_TRUE(area->regionBackground) << "missing " << kHighlight;
    PlayMosaicZoomedOffCentre();
    ASSERT_GT(area->Numbers()->GetMesh().VertexCount(), 0);

    // A region of the selected colour leaves the highlight; one of another colour only fills.
    ExpectPartOfTheKeptPictureRedrawn([&] { ColorRegion(9); });
    ExpectPartOfTheKeptPictureRedrawn([&] { ColorRegion(4); });
    ExpectPartOfTheKeptPictureRedrawn([&] { ColorRegion(10); });
    ExpectPartOfTheKeptPictureRedrawn([&] {
        ColorRegion(0);
        ColorRegion(11);
    });
    ExpectPartOfTheKeptPictureRedrawn([&] {
        area->ShownLevel()->LevelSaveData().ClearProgress();
        area->NotifyRegionColored();
    });
}

// Each region told by id is drawn again alone: one of the selected colour leaving the
// highlight, one of another colour, a speck under a larger number, and two in one frame.
TEST_P(PictureAreaRedrawTest, ARegionToldByIdRedrawsJustItselfAndMatchesAFreshRender) {
    ASSERT_TRUE(platform.Renders());
    ASSERT_TRUE(area->regionBackground) << "missing " << kHighlight;
    PlayMosaicZoomedOffCentre();
    for (const std::vector<int>& regions : std::vector<std::vector<int>>{{9}, {4}, {10}, {0, 11}}) {
        ExpectPartOfTheKeptPictureRedrawn([&] {
            for (const int id : regions) {
                ColorRegionById(id);
            }
        });
    }
}

// Choosing a colour draws nothing into the kept picture: the composite shows the new colour's
// highlight, and the screen then matches a fresh render, alone or with a region coloured in the
// same frame.
TEST_P(PictureAreaRedrawTest, ChoosingAColourRendersNothingAndMatchesAFreshRender) {
    ASSERT_TRUE(platform.Renders());
    ASSERT_TRUE(area->regionBackground) << "missing " << kHighlight;
    PlayMosaicZoomedOffCentre();
    ColorRegion(4);
    ColorRegion(2);
    platform.RunFrame();

    const std::vector<PictureImage*>& images = area->Creator()->PictureImages();
    std::vector<std::uint64_t> versions;
    for (PictureImage* image : images) {
        versions.push_back(image->MeshVersion());
    }
    const std::vector<Color32> before = Screen();
    ExpectShownAsAFreshRenderShowsIt([&] { area->SetSelectedRegion(1); }, 0);
    EXPECT_NE(Screen(), before) << "the highlight did not move";
    for (std::size_t i = 0; i < images.size(); ++i) {
        EXPECT_EQ(images[i]->MeshVersion(), versions[i]) << "image " << i << " changed";
    }

    ExpectShownAsAFreshRenderShowsIt([&] { area->SetSelectedRegion(2); }, 0);
    ExpectPartOfTheKeptPictureRedrawn([&] {
        area->SetSelectedRegion(0);
        ColorRegion(3);
    });
    ExpectShownAsAFreshRenderShowsIt(
        [&] {
            area->SetSelectedRegion(1);
            area->SetSelectedRegion(2);
        },
        0);
}

// Hundreds of scattered regions change at once, and a restart recolours every coloured one.
TEST_P(PictureAreaRedrawTest, ChangesOfManyScatteredRegionsMatchAFreshRender) {
    ASSERT_TRUE(platform.Renders());
    Play(Lattice());
    scroll->SetCurrentZoom(1.13f);
    content->SetAnchoredPosition({-5.4f, 9.1f});
    scroll->OnZoom({1.13f, 1.13f});
    platform.RunFrames(3);
    for (int id = 0; id < 36 * 36; id += 4) {
        ColorRegion(id);
    }
    platform.RunFrame();

    ExpectShownAsAFreshRenderShowsIt([&] { area->SetSelectedRegion(1); }, 0);
    ExpectShownAsAFreshRenderShowsIt([&] { area->SetSelectedRegion(2); }, 0);
    ExpectPartOfTheKeptPictureRedrawn([&] {
        area->ShownLevel()->LevelSaveData().ClearProgress();
        area->NotifyRegionColored();
    });
}

INSTANTIATE_TEST_SUITE_P(ScreenSampling, PictureAreaRedrawTest, ::testing::Values(1, 4),
                         [](const auto& info) {
                             return info.param == 1 ? std::string("SingleSampledScreen")
                                                    : std::string("MultisampledScreen");
                         });

}  // namespace
}  // namespace tessera::testing
