#include "engine/ui/SubtreeSnapshot.h"

#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "picture/PictureCreator.h"
#include "picture/PictureFixture.h"
#include "screens/PictureContentKey.h"

namespace tessera::testing {
namespace {

constexpr Color kPage = Color::FromBytes(128, 128, 128);
constexpr Color32 kBlank{255, 255, 255, 255};
constexpr Color32 kRed{230, 80, 60, 255};
constexpr Color32 kGrey{128, 128, 128, 255};

// A 40 x 20 picture of two regions (red on the left, blue on the right) in a 100 x 60 frame on
// a grey page of 200 x 120: the picture, at scale 1, covers x 30..70 and y 20..40 of the frame.
class PictureSnapshotTest : public PictureFixture {
protected:
    PictureSnapshotTest()
        : PictureFixture({.render = true, .screenWidth = 200, .screenHeight = 120}) {
        auto* page = canvasObject->CreateChild("page")->AddComponent<RectTransform>();
        page->StretchToParent();
        page->GetGameObject()->AddComponent<Image>()->SetColor(kPage);
        frame = page->GetGameObject()->CreateChild("frame")->AddComponent<RectTransform>();
        frame->SetAnchors({0, 0}, {0, 0});
        frame->SetPivot({0, 0});
        frame->SetSizeDelta({100, 60});
        snapshot = frame->GetGameObject()->AddComponent<SubtreeSnapshot>();
        snapshot->SetBackground(kPage);
        GameObject* picture = frame->GetGameObject()->CreateChild("picture_creator");
        picture->AddComponent<RectTransform>()->SetSizeDelta({40, 20});
        creator = picture->AddComponent<PictureCreator>();
        snapshot->SetSource(RectTransform::Of(picture));

        LevelBytesWriter bytes;
        bytes.Header(40, 20, {{230, 80, 60}, {60, 120, 230}})
            .Regions({LevelBytesWriter::Square(0, 0, 0, 20, 20),
                      LevelBytesWriter::Square(1, 20, 0, 20, 20)});
        level = MakeLevel("two", bytes);
        creator->Setup(level, nullptr);
        snapshot->Show(PictureContentKey(*level));
    }

    Color32 Pixel(int x, int y) {
        platform.RunFrame();
        return platform.CaptureScreen()->GetPixel(x, y);
    }

    RectTransform* frame = nullptr;
    SubtreeSnapshot* snapshot = nullptr;
    PictureCreator* creator = nullptr;
    LevelData* level = nullptr;
};

TEST_F(PictureSnapshotTest, ShowsThePictureAndMovesItWithoutRenderingAgain) {
    EXPECT_EQ(Pixel(40, 30), kBlank);
    EXPECT_EQ(Pixel(10, 10), kGrey);
    EXPECT_EQ(snapshot->Renders(), 1);

    frame->SetAnchoredPosition({57, 31});
    EXPECT_EQ(Pixel(97, 61), kBlank);
    EXPECT_EQ(Pixel(40, 30), kGrey);
    EXPECT_EQ(snapshot->Renders(), 1);

    snapshot->Show(PictureContentKey(*level));
    EXPECT_EQ(Pixel(97, 61), kBlank);
    EXPECT_EQ(snapshot->Renders(), 1);
}

TEST_F(PictureSnapshotTest, NewProgressRendersAgainAndClearShowsNothing) {
    ASSERT_EQ(Pixel(40, 30), kBlank);
    level->LevelSaveData().coloredRegions.insert(0);
    creator->SetAllDirty();
    snapshot->Show(PictureContentKey(*level));
    EXPECT_EQ(Pixel(40, 30), kRed);
    EXPECT_EQ(Pixel(60, 30), kBlank);
    EXPECT_EQ(snapshot->Renders(), 2);

    snapshot->Clear();
    EXPECT_EQ(Pixel(40, 30), kGrey);
}

// The page faded out to nothing, as the library is while the colouring screen covers it: the
// snapshot keeps its image within the covered budget and shows it again without rendering; one
// larger than the budget lets its image go and renders again once shown.
TEST_F(PictureSnapshotTest, ACoveredSnapshotKeepsItsImageWithinTheBudget) {
    auto* cover = frame->ParentRect()->GetGameObject()->AddComponent<CanvasGroup>();
    const auto coverAndShow = [&] {
        cover->SetAlpha(0);
        platform.RunFrame();
        const std::size_t kept = SubtreeSnapshot::CoveredImageBytes();
        cover->SetAlpha(1);
        platform.RunFrame();
        return kept;
    };
    ASSERT_EQ(Pixel(40, 30), kBlank);
    EXPECT_EQ(coverAndShow(), 100u * 60u * 4u);
    EXPECT_EQ(SubtreeSnapshot::CoveredImageBytes(), 0u);
    EXPECT_EQ(Pixel(40, 30), kBlank);
    EXPECT_EQ(snapshot->Renders(), 1);

    frame->SetSizeDelta({1500, 1500});
    ASSERT_EQ(Pixel(40, 30), kGrey);
    ASSERT_EQ(snapshot->Renders(), 2);
    EXPECT_EQ(coverAndShow(), 0u);
    EXPECT_EQ(Pixel(40, 30), kGrey);
    EXPECT_EQ(snapshot->Renders(), 3);
}

// A picture large enough to cost more than a frame's rendering is drawn over a few frames, a few
// rows at a time: meanwhile the snapshot shows the page around it, and once it has a picture, the
// picture it showed before; at the end, the whole picture as it is now.
TEST_F(PictureSnapshotTest, ALargePictureRendersOverFramesShowingWhatItShowedBefore) {
    frame->SetSizeDelta({400, 300});
    creator->RectT()->SetLocalScale({8, 8});
    snapshot->Show(PictureContentKey(*level) + 1);
    // The picture covers x 40..360 and y 70..230 of the frame; its blank left region is in view.
    EXPECT_EQ(Pixel(100, 100), kGrey);
    EXPECT_TRUE(snapshot->IsRendering());
    EXPECT_EQ(snapshot->Renders(), 0);
    ASSERT_TRUE(platform.RunUntil([&] { return !snapshot->IsRendering(); }, 10));
    EXPECT_EQ(Pixel(100, 100), kBlank);
    EXPECT_EQ(Pixel(100, 75), kBlank);
    EXPECT_EQ(snapshot->Renders(), 1);

    level->LevelSaveData().coloredRegions.insert(0);
    creator->SetAllDirty();
    snapshot->Show(PictureContentKey(*level) + 1);
    EXPECT_EQ(Pixel(100, 100), kBlank);
    EXPECT_TRUE(snapshot->IsRendering());
    ASSERT_TRUE(platform.RunUntil([&] { return !snapshot->IsRendering(); }, 10));
    EXPECT_EQ(Pixel(100, 100), kRed);
    EXPECT_EQ(Pixel(100, 75), kRed);
    EXPECT_EQ(snapshot->Renders(), 2);
}

// A card under the picture, as a tile has: the card is drawn into the image as it is, the picture
// over it.
TEST_F(PictureSnapshotTest, DrawsWhatLiesAroundThePictureUnderIt) {
    auto* card = frame->GetGameObject()->CreateChild("card")->AddComponent<RectTransform>();
    card->StretchToParent();
    card->GetGameObject()->AddComponent<Image>()->SetColor(Color::FromBytes(20, 200, 40));
    RectTransform* picture = creator->RectT();
    picture->GetGameObject()->SetParent(card->GetGameObject());
    snapshot->Show(PictureContentKey(*level) + 1);
    EXPECT_EQ(Pixel(10, 10), (Color32{20, 200, 40, 255}));
    EXPECT_EQ(Pixel(40, 30), kBlank);
}

// Two snapshots that draw the very same without a picture, as the loading cards of a list do.
TEST_F(PictureSnapshotTest, SnapshotsOfTheSameSurroundingsShareOneImage) {
    auto makeCard = [&](const std::string& name, float x) {
        auto* element = canvasObject->CreateChild(name)->AddComponent<RectTransform>();
        element->SetAnchors({0, 0}, {0, 0});
        element->SetPivot({0, 0});
        element->SetAnchoredPosition({x, 70});
        element->SetSizeDelta({40, 40});
        auto* card = element->GetGameObject()->CreateChild("card")->AddComponent<RectTransform>();
        card->StretchToParent();
        card->GetGameObject()->AddComponent<Image>()->SetColor(Color::FromBytes(20, 200, 40));
        auto* shown = element->GetGameObject()->AddComponent<SubtreeSnapshot>();
        shown->Show(7);
        return shown;
    };
    SubtreeSnapshot* first = makeCard("first", 110);
    SubtreeSnapshot* second = makeCard("second", 155);
    EXPECT_EQ(Pixel(130, 90), (Color32{20, 200, 40, 255}));
    EXPECT_EQ(Pixel(175, 90), (Color32{20, 200, 40, 255}));
    EXPECT_EQ(first->MainTexture(), second->MainTexture());
    EXPECT_NE(first->MainTexture(), snapshot->MainTexture());
}

}  // namespace
}  // namespace tessera::testing
