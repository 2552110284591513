/*
 * Renders small pictures on a headless platform and compares the captured screen with stored PNG
 * files, allowing for slight differences between drivers. A test makes a level, calls Show to
 * build the creator and the numbers over it, optionally changes the coloured regions, the selected
 * colour or the numbers, and ends with ExpectLooksLike. Show has to come before those changes
 * because it creates the components they act on. With TESSERA_UPDATE_GOLDEN set, the comparison is
 * replaced by writing the captured screen as the new golden image.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

#include "PictureFixture.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CachedLayer.h"
#include "engine/ui/Image.h"
#include "picture/ColorNumbersText.h"
#include "picture/PictureCreator.h"

namespace tessera::testing {
namespace {

// Regenerate with: TESSERA_UPDATE_GOLDEN=1 <build>/tests/picture/picture_image_tests
const std::filesystem::path kGoldenDir = TESSERA_GOLDEN_DIR;
const std::filesystem::path kHighlight =
    std::filesystem::path(TESSERA_ASSETS_DIR) / "Textures/region_highlight.png";
// At 4 screen pixels per picture pixel a 64 x 48 picture covers 256 x 192, which leaves a margin
// of 16 pixels of page on all four sides.
constexpr int kScreenWidth = 288;
constexpr int kScreenHeight = 224;
constexpr float kPixelsPerPicturePixel = 4;
constexpr Color kNumberInk = Color::FromBytes(74, 74, 74);

// Stream buffer iterators take the bytes as they are, without skipping whitespace. A file that
// cannot be opened gives an empty vector.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An ellipse's outline inside the box from (0, 0) to twice its radii plus the margin.
std::vector<float> Ellipse(float radiusX, float radiusY, int points, float margin = 0) {
    // The outline starts at the rightmost point and does not repeat it at the end. Radii of 7 with
    // a margin of 1 span 1 to 15, centred on 8 in a cell of 16; 6 points make a hexagon.
    std::vector<float> outline;
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * std::numbers::pi * i / points;
        outline.push_back(margin + radiusX + radiusX * static_cast<float>(std::cos(angle)));
        outline.push_back(margin + radiusY + radiusY * static_cast<float>(std::sin(angle)));
    }
    return outline;
}

// A picture laid out as the game's picture area lays one out: a container of the picture's
// size scaled to fit, holding the creator and the numbers stretched over it, on a light page.
class PictureGoldenTest : public PictureFixture {
protected:
    PictureGoldenTest()
        : PictureFixture(
              {.render = true, .screenWidth = kScreenWidth, .screenHeight = kScreenHeight}) {
        page = canvasObject->CreateChild("page")->AddComponent<RectTransform>();
        page->StretchToParent();
        page->GetGameObject()->AddComponent<Image>()->SetColor(Color::FromBytes(243, 244, 247));
    }

    // A pane of coloured glass, 64 x 48 pixels in cells of 16: regions part by one-pixel
    // gaps where the black background shows, as the lines of a real picture do. Eleven
    // colours, so "10" and "11" appear; one region is uncolourable.
    LevelData* GlassLevel() {
        LevelBytesWriter bytes;
        bytes.Header(64, 48,
                     {{250, 200, 120},
                      {240, 130, 110},
                      {120, 190, 230},
                      {255, 220, 100},
                      {150, 210, 140},
                      {90, 150, 200},
                      {200, 160, 230},
                      {240, 170, 200},
                      {110, 180, 170},
                      {250, 235, 160},
                      {170, 130, 100}});
        // Outlines are relative to the region's corner. An inset of 0.5 on both sides of a cell
        // border makes the one-pixel gap. The triangles keep it along their diagonal too: the
        // edges x + y = 15.3 and x + y = 16.7 lie 1.4 / sqrt(2), about 0.99, apart.
        const std::vector<float> lowerLeft{0.5f, 0.5f, 14.8f, 0.5f, 0.5f, 14.8f};
        const std::vector<float> upperRight{15.5f, 1.2f, 15.5f, 15.5f, 1.2f, 15.5f};
        const std::vector<float> lowerRight{1.2f, 0.5f, 15.5f, 0.5f, 15.5f, 14.8f};
        const std::vector<float> upperLeft{0.5f, 1.2f, 14.8f, 15.5f, 0.5f, 15.5f};
        const std::vector<float> cell{0.5f, 0.5f, 15.5f, 0.5f, 15.5f, 15.5f, 0.5f, 15.5f};
        // The position in this list is the region index that ColorRegions takes, so inserting or
        // moving an entry changes what the tests colour. Number positions are in picture
        // coordinates, not relative to the corner.
        bytes.Regions({
            Polygon(0, 0, 32, lowerLeft, 5, 37, 6),
            Polygon(1, 0, 32, upperRight, 11, 43, 6),
            Polygon(2, 16, 32, cell, 24, 40, 10),
            Polygon(3, 32, 32, Ellipse(7, 7, 48, 1), 40, 40, 9),
            Polygon(4, 48, 32, lowerRight, 59, 37, 5),
            Polygon(5, 48, 32, upperLeft, 53, 43, 5),
            Polygon(6, 0, 16, cell, 8, 24, 8),
            Polygon(9, 16, 16, {0.5f, 0.5f, 31.5f, 0.5f, 31.5f, 15.5f, 0.5f, 15.5f}, 32, 24, 10),
            Polygon(7, 48, 16, Ellipse(7, 7, 6, 1), 56, 24, 7),
            Polygon(10, 0, 0, cell, 8, 8, 8),
            Polygon(8, 16, 0, {0.5f, 0.5f, 15.5f, 0.5f, 15.5f, 7.5f, 0.5f, 7.5f}, 24, 4, 4),
            Polygon(0, 16, 0, {0.5f, 8.5f, 15.5f, 8.5f, 15.5f, 15.5f, 0.5f, 15.5f}, 24, 12, 4),
            Polygon(1, 32, 0, {0.5f, 0.5f, 15.5f, 0.5f, 8, 15.5f}, 40, 6, 6),
            Polygon(-1, 48, 0, cell, 56, 8, 8),
        });
        return MakeLevel("glass", bytes);
    }

    // With a highlight the picture lies in a cached layer over the page, as in the game, which
    // shows the highlight.
    void Show(LevelData* level, std::shared_ptr<Texture> highlight = nullptr) {
        const LevelFileData& file = *level->LevelFileData();
        auto* container = PictureElement("picture_container", *level, 0, 0, kPixelsPerPicturePixel);
        if (highlight) {
            page->GetGameObject()->AddComponent<CachedLayer>()->SetOpaque(true);
            container->GetGameObject()->SetParent(page->GetGameObject());
        }
        // PictureElement anchored the container at the lower-left corner. Moving anchors and pivot
        // to the middle while the position stays (0, 0) centres it, and as the two anchors
        // coincide the size is still the picture's.
        container->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        container->SetPivot({0.5f, 0.5f});
        auto* creatorRect = container->GetGameObject()
                                ->CreateChild("picture_creator")
                                ->AddComponent<RectTransform>();
        creatorRect->StretchToParent();
        creator = creatorRect->GetGameObject()->AddComponent<PictureCreator>();
        auto* numbersRect = container->GetGameObject()
                                ->CreateChild("color_numbers_text")
                                ->AddComponent<RectTransform>();
        numbersRect->StretchToParent();
        numbersRect->SetPivot({0, 0});
        numbers = numbersRect->GetGameObject()->AddComponent<ColorNumbersText>();
        numbers->SetColor(kNumberInk);
        numbers->SetMinNumberSize(3);
        numbers->SetMaxNumberSize(10);
        numbers->SetPadding(20);
        numbers->SetLetterSpacing(10);
        numbers->SetLevelData(level);
        // Kept off until ShowNumbers, so a test that never calls it gets the picture without
        // numbers.
        numbers->SetEnabled(false);
        creator->SetHighlightInk(kNumberInk);
        creator->Setup(level, std::move(highlight));
        ASSERT_EQ(container->Size(),
                  (Vector2{static_cast<float>(file.width), static_cast<float>(file.height)}));
    }

    void ColorRegions(LevelData* level, std::set<int> regions) {
        // Replaces the whole set of coloured regions. The save data is written directly, so the
        // creator and the numbers must both be told to rebuild or they could go on showing the
        // earlier state.
        level->LevelSaveData().coloredRegions = std::move(regions);
        creator->SetAllDirty();
        numbers->SetVerticesDirty();
    }

    void ShowNumbers(float minSizeToShow) {
        numbers->SetMinSizeToShow(minSizeToShow);
        numbers->SetEnabled(true);
    }

    static std::shared_ptr<Texture2D> HighlightTexture() {
        auto texture = Texture2D::LoadFile(kHighlight);
        if (texture) {
            texture->SetWrapMode(TextureWrapMode::Repeat);
        }
        return texture;
    }

    void ExpectLooksLike(const std::string& name) {
        ASSERT_TRUE(platform.Renders());
        platform.RunFrames(2);
        auto screen = platform.CaptureScreen();
        ASSERT_TRUE(screen);
        const std::filesystem::path golden = kGoldenDir / (name + ".png");
        // Any value of the variable counts, even an empty one. GTEST_SKIP returns here and reports
        // the test as skipped, so a run that only wrote images is not taken for a passed
        // comparison.
        if (std::getenv("TESSERA_UPDATE_GOLDEN")) {
            const auto png = screen->EncodeToPNG();
            std::ofstream(golden, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()),
                       static_cast<std::streamsize>(png.size()));
            GTEST_SKIP() << "golden image written to " << golden;
        }
        auto expected = PngCodec::Decode(ReadFile(golden));
        ASSERT_TRUE(expected) << "missing " << golden;
        // The loop below indexes the screen's pixels by the golden image's count, so the sizes are
        // checked first.
        ASSERT_EQ(expected->width, kScreenWidth);
        ASSERT_EQ(expected->height, kScreenHeight);
        // Drivers may round edges a little differently; the picture must not change.
        int differing = 0;
        for (std::size_t i = 0; i < expected->pixels.size(); ++i) {
            const Color32 a = expected->pixels[i];
            const Color32 b = screen->Pixels()[i];
            const int worst =
                std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            // A pixel counts when its worst colour channel is off by more than 24; alpha is not
            // compared. The limit is 288 * 224 / 500 = 129 in whole numbers, so 128 differing
            // pixels still pass and 129 fail.
            differing += worst > 24;
        }
        EXPECT_LT(differing, kScreenWidth * kScreenHeight / 500) << "differs from " << golden;
    }

    RectTransform* page = nullptr;
    PictureCreator* creator = nullptr;
    ColorNumbersText* numbers = nullptr;
};

TEST_F(PictureGoldenTest, Blank) {
    Show(GlassLevel());
    ExpectLooksLike("picture_blank");
}

TEST_F(PictureGoldenTest, PartlyColoredWithNumbers) {
    LevelData* level = GlassLevel();
    Show(level);
    // Regions 1 and 12 are the two of colour index 1, so that colour is complete while others
    // remain open.
    ColorRegions(level, {1, 2, 6, 8, 12});
    ShowNumbers(0);
    ExpectLooksLike("picture_partly_colored");
}

TEST_F(PictureGoldenTest, SelectedColourHighlightedWithTheTexture) {
    LevelData* level = GlassLevel();
    auto highlight = HighlightTexture();
    ASSERT_TRUE(highlight) << "missing " << kHighlight;
    Show(level, highlight);
    // Colour index 0 has regions 0 and 11. Colouring just 11 puts an open and a finished region of
    // the selected colour in the same image.
    ColorRegions(level, {1, 2, 6, 11});
    creator->SetSelectedColor(0);
    ShowNumbers(0);
    ExpectLooksLike("picture_highlighted");
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class PictureNumbersGoldenTest : public PictureGoldenTest,
                                 public ::testing::WithParamInterface<int> {};

// Number sizes 4 to 10 are in the pane; "10" and "11" are the two-digit numbers.
TEST_P(PictureNumbersGoldenTest, NumbersBelowMinSizeToShowAreHidden) {
    Show(GlassLevel());
    ShowNumbers(static_cast<float>(GetParam()));
    ExpectLooksLike("picture_numbers_min" + std::to_string(GetParam()));
}

// 3 is below the pane's smallest number size, while 6 and 9 fall within its range. The value is
// part of the golden file's name, so a new one needs its own image.
INSTANTIATE_TEST_SUITE_P(MinSizeToShow, PictureNumbersGoldenTest, ::testing::Values(3, 6, 9));

TEST_F(PictureGoldenTest, SplitOverTwoBatches) {
    // A disc of exactly the limit fills the first batch; the squares go to the second.
    LevelBytesWriter bytes;
    bytes.Header(64, 48, {{255, 170, 120}, {120, 190, 230}, {170, 220, 140}});
    bytes.Regions({
        Polygon(0, 2, 4, Ellipse(20, 20, PictureCreator::MaxVerticesPerImage), 22, 24, 10),
        LevelBytesWriter::Square(1, 45, 26, 16, 16, 8),
        LevelBytesWriter::Square(2, 45, 6, 16, 16, 8),
    });
    LevelData* level = MakeLevel("two_batches", bytes);
    Show(level);
    ASSERT_EQ(creator->PictureImages().size(), 2u);
    EXPECT_EQ(creator->PictureImages()[1]->FirstRegionIndex(), 1);
    // Colours one region from each batch and leaves region 1 open, so the second image shows both
    // states.
    ColorRegions(level, {0, 2});
    ShowNumbers(0);
    ExpectLooksLike("picture_two_batches");
}

}  // namespace
}  // namespace tessera::testing
