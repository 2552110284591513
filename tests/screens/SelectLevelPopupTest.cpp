/*
 * Drives the popup that offers to continue, restart or unlock a picture, from the data it is
 * opened with to the result it hands back. Start wires the popup and its restart question into the
 * popup manager and has to come first in a test. A test then opens the popup through the game
 * manager or through Open, whose callback records the outcome in `closed`, and Close waits until
 * it is hidden so that it can be opened again. File loads stay pending until FinishLoads, which
 * lets a test look at the popup both before and after its picture arrives.
 */
#include "screens/SelectLevelPopup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "screens/LibraryFixture.h"

namespace tessera::testing {
namespace {

class SelectLevelPopupTest : public LibraryFixture {
protected:
    // The longer side of the container in canvas units; the shorter one follows the picture, so
    // 1600 x 800 gives 800 x 400.
    static constexpr float kContainerSize = 800;

    void Start() {
        // These two and the locked animal3 below give one picture in each state: animal1 is
        // started, animal2 finished and animal3 still to be unlocked.
        WriteProgress({{"animal1"}, {"animal2", true}});
        StartManagers(Library({{"Animals", Ids("animal", 8), {"animal3"}}}));
        GameObject* object = canvasObject->CreateChild("level_selected");
        object->AddComponent<RectTransform>()->StretchToParent();
        popup = object->AddComponent<SelectLevelPopup>();
        auto* container = object->CreateChild("container")->AddComponent<RectTransform>();
        popup->pictureContainer = container;
        // The snapshot sits on the container and draws the creator, its child, so the creator has
        // to exist before it can be set as the source.
        popup->pictureSnapshot = container->GetGameObject()->AddComponent<SubtreeSnapshot>();
        GameObject* creator = container->GetGameObject()->CreateChild("picture_creator");
        creator->AddComponent<RectTransform>();
        popup->pictureCreator = creator->AddComponent<PictureCreator>();
        popup->pictureSnapshot->SetSource(RectTransform::Of(creator));
        popup->containerSize = kContainerSize;
        popup->loadingIndicator = Mark(*object, "loading");
        popup->continueButton = Mark(*object, "continue");
        popup->restartButton = Mark(*object, "restart");
        popup->unlockButton = Mark(*object, "unlock");
        GameObject* price = Mark(*popup->unlockButton.Get(), "price");
        popup->unlockAmountText = price->AddComponent<Text>();
        popup->progressText = Mark(*object, "progress")->AddComponent<Text>();
        popups->popupInfos.push_back({"level_selected", popup});
        GameObject* questionObject = canvasObject->CreateChild("restart_level");
        questionObject->AddComponent<RectTransform>()->StretchToParent();
        question = questionObject->AddComponent<Popup>();
        // The popup asks its restart question through the manager under this id, so the question
        // must be registered beside it.
        popups->popupInfos.push_back({SelectLevelPopup::RestartQuestionId, question});
        platform.RunFrame();
    }

    // What the close callback reported. The count tells a popup that is still open (0) from one
    // that closed exactly once (1).
    struct Closed {
        int calls = 0;
        bool cancelled = false;
        std::optional<PopupData> outData;
    };

    // The callback writes into the fixture, and `calls` adds up over several openings unless the
    // test resets `closed`.
    void Open(std::optional<PopupData> inData) {
        popups->Show("level_selected", std::move(inData),
                     [this](bool cancelled, const std::optional<PopupData>& outData) {
                         ++closed.calls;
                         closed.cancelled = cancelled;
                         closed.outData = outData;
                     });
    }

    // Hiding may take several frames, so this runs until the popup is hidden; a test that loops
    // over cases can then open it afresh.
    void Close() {
        popup->Hide(true);
        platform.RunUntil([&] { return popup->State() == PopupState::Hidden; });
    }

    // The order is fixed as continue, restart, unlock, whatever the layout, so expected lists must
    // be written in that order.
    std::vector<std::string> ShownButtons() const {
        std::vector<std::string> shown;
        for (const auto& button :
             {popup->continueButton, popup->restartButton, popup->unlockButton}) {
            if (button->ActiveSelf()) {
                shown.push_back(button->Name());
            }
        }
        return shown;
    }

    // A cleared creator may keep its image objects and only disable them, so a disabled first
    // image counts as no picture, just as an empty list does.
    LevelData* ShownLevel() const {
        const auto& images = popup->pictureCreator->PictureImages();
        return images.empty() || !images.front()->Enabled() ? nullptr : images.front()->Level();
    }

    SelectLevelPopup* popup = nullptr;
    Popup* question = nullptr;
    Closed closed;
};

struct ButtonsCase {
    std::string id;
    std::vector<std::string> buttons;
};

TEST_F(SelectLevelPopupTest, TheChoicesFitThePicturesState) {
    Start();
    const std::vector<ButtonsCase> cases = {
        {"animal1", {"continue", "restart"}},
        {"animal2", {"restart"}},
        {"animal3", {"unlock"}},
    };
    for (const ButtonsCase& c : cases) {
        SCOPED_TRACE(c.id);
        // Selecting a picture in the game manager is enough to open the popup; no frame runs
        // before the checks, so the buttons must be right at once.
        game->LevelSelected(LevelById(c.id));
        ASSERT_EQ(popup->State(), PopupState::Showing);
        EXPECT_EQ(popup->Level(), LevelById(c.id));
        EXPECT_EQ(ShownButtons(), c.buttons);
        Close();
    }
    // animal3 comes last and is the locked one, so its price is still in the text after the popup
    // has closed.
    EXPECT_EQ(popup->unlockAmountText->GetText(), "30");
}

// Restart wipes the colouring, so it only closes the popup with "restart" once the question
// over it is answered yes; keeping the colouring leaves the choice open.
TEST_F(SelectLevelPopupTest, RestartAsksFirstAndOnlyAYesRestarts) {
    Start();
    Open(PopupData{LevelById("animal1"), false});
    platform.RunFor(1);
    popup->ChooseRestart();
    ASSERT_EQ(popups->ActivePopups().back(), question);
    EXPECT_EQ(popup->State(), PopupState::Shown);
    // Dismissing the question is the "no" answer: the callback must stay silent and the popup must
    // be the only one left open.
    question->Hide(true);
    platform.RunFor(1);
    EXPECT_EQ(closed.calls, 0);
    EXPECT_EQ(popups->ActivePopups(), std::vector<Popup*>{popup});

    popup->ChooseRestart();
    ASSERT_EQ(popups->ActivePopups().back(), question);
    question->HideWithAction(SelectLevelPopup::RestartAction);
    EXPECT_EQ(closed.calls, 1);
    EXPECT_FALSE(closed.cancelled);
    // The assertion guards the next line, which reads the first element. That cast also needs a
    // real std::string in the std::any, as a stored character pointer would make it throw.
    ASSERT_TRUE(closed.outData && closed.outData->size() == 1);
    EXPECT_EQ(std::any_cast<std::string>((*closed.outData)[0]), "restart");
    EXPECT_TRUE(popups->ActivePopups().empty());
}

// Once the picture is loaded the popup says how far it is coloured; a locked one says nothing.
TEST_F(SelectLevelPopupTest, ShowsHowFarThePictureIsColoured) {
    Start();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"animal1", "50% coloured"}, {"animal2", "Finished"}, {"animal3", ""}};
    for (const auto& [id, shown] : cases) {
        SCOPED_TRACE(id);
        game->LevelSelected(LevelById(id));
        EXPECT_FALSE(popup->progressText->GetGameObject()->ActiveSelf()) << "before the load";
        FinishLoads();
        EXPECT_EQ(popup->progressText->GetGameObject()->ActiveSelf(), !shown.empty());
        // For the locked picture only the hidden object matters, so the text it holds is not
        // compared.
        if (!shown.empty()) {
            EXPECT_EQ(popup->progressText->GetText(), shown);
        }
        Close();
    }
}

TEST_F(SelectLevelPopupTest, DataItCannotShowClosesItAsCancelledWithALogLine) {
    Start();
    LevelData* level = LevelById("animal1");
    // In order: no data, empty data, no lock flag, an id in place of the picture, an int in place
    // of the bool, and a null picture. std::any matches exact types, so 1 does not pass for true,
    // and the null needs its cast to be stored as a LevelData* at all.
    const std::vector<std::optional<PopupData>> inputs = {
        std::nullopt,        PopupData{},
        PopupData{level},    PopupData{std::string("animal1"), true},
        PopupData{level, 1}, PopupData{static_cast<LevelData*>(nullptr), false},
    };
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        // Both records start afresh for each input, so one call and one error line must come from
        // this opening alone.
        closed = {};
        log.Clear();
        Open(inputs[i]);
        EXPECT_EQ(closed.calls, 1);
        EXPECT_TRUE(closed.cancelled);
        EXPECT_FALSE(closed.outData.has_value());
        EXPECT_TRUE(popups->ActivePopups().empty());
        EXPECT_EQ(log.Messages(LogType::Error),
                  std::vector<std::string>{
                      "[SelectLevelPopup] OnShowing | The popup needs the picture (LevelData*) and "
                      "whether it is locked (bool) as its data; closing it."});
        platform.RunUntil([&] { return popup->State() == PopupState::Hidden; });
    }
}

TEST_F(SelectLevelPopupTest, APendingLoadClearsThePreviousPictureUnderTheLoadingMark) {
    Start();
    LevelData* first = LevelById("animal1");
    // Loading the picture beforehand lets the popup show it within the call to Open, with no
    // loading mark and no frame in between.
    loader->LoadLevel(*first, [](LevelData*, bool) {});
    FinishLoads();
    Open(PopupData{first, false});
    EXPECT_EQ(ShownLevel(), first);
    EXPECT_FALSE(popup->loadingIndicator->ActiveSelf());
    Close();

    // animal2 has not been loaded, so opening it leaves a load pending, and animal1 must not stay
    // visible while that lasts.
    LevelData* second = LevelById("animal2");
    Open(PopupData{second, false});
    EXPECT_TRUE(popup->IsLoading());
    EXPECT_TRUE(popup->loadingIndicator->ActiveSelf());
    EXPECT_EQ(ShownLevel(), nullptr);
    EXPECT_FALSE(popup->pictureSnapshot->IsShowing());
    FinishLoads();
    EXPECT_FALSE(popup->loadingIndicator->ActiveSelf());
    EXPECT_EQ(ShownLevel(), second);
}

TEST_F(SelectLevelPopupTest, ClosingWhileTheFileLoadsCancelsTheLoad) {
    Start();
    Open(PopupData{LevelById("animal1"), false});
    ASSERT_TRUE(popup->IsLoading());
    Close();
    EXPECT_FALSE(popup->IsLoading());
    // Waiting and running loads are added up, because the cancelled one could have been in either
    // state.
    EXPECT_EQ(loader->PendingLoadCount() + loader->ActiveLoadCount(), 0u);
    FinishLoads();
    // Finishing the loads after the close shows that no cancelled result arrives late and fills
    // the level.
    EXPECT_EQ(LevelById("animal1")->LevelFileData(), nullptr);
}

// The picture's size in pixels, then the container and the picture's scale expected for it. The
// scale is 800 over the longer side, at most 1: 1000 x 1000 gives 0.8, while 400 x 200 stays at 1
// in a container of 800 x 400. A zero side gives the full square at scale 1.
struct ContainerCase {
    int width;
    int height;
    Vector2 container;
    float scale;
};

TEST_F(SelectLevelPopupTest, TheContainerTakesThePicturesShapeAndThePictureIsNeverEnlarged) {
    const std::vector<ContainerCase> cases = {
        {1600, 800, {800, 400}, 0.5f},       {800, 1600, {400, 800}, 0.5f},
        {1000, 1000, {800, 800}, 0.8f},      {400, 200, {800, 400}, 1.0f},
        {100, 300, {800.0f / 3, 800}, 1.0f}, {0, 20, {800, 800}, 1.0f},
        {30, 0, {800, 800}, 1.0f},
    };
    Start();
    // Pictures are read when they are first asked for. The loading manager refuses pictures
    // without a size; one given to the popup all the same must not divide by zero.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string id = "animal" + std::to_string(i);
        if (cases[i].width > 0 && cases[i].height > 0) {
            WritePicture(id, cases[i].width, cases[i].height);
            continue;
        }
        // Sizes with a zero side skip the loader: the level is handed its data directly and takes
        // ownership of it.
        auto file = std::make_unique<LevelFileData>();
        file->width = cases[i].width;
        file->height = cases[i].height;
        LevelById(id)->SetLevelFileData(std::move(file));
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        LevelData* level = LevelById("animal" + std::to_string(i));
        Open(PopupData{level, false});
        FinishLoads();
        const ContainerCase& c = cases[i];
        EXPECT_FLOAT_EQ(popup->pictureContainer->Size().x, c.container.x);
        EXPECT_FLOAT_EQ(popup->pictureContainer->Size().y, c.container.y);
        const RectTransform* picture = popup->pictureCreator->RectT();
        // The rect keeps the picture's pixel size, and only the local scale shrinks it to fit the
        // container.
        EXPECT_EQ(picture->Size(),
                  (Vector2{static_cast<float>(c.width), static_cast<float>(c.height)}));
        EXPECT_FLOAT_EQ(picture->LocalScale().x, c.scale);
        Close();
    }
}

}  // namespace
}  // namespace tessera::testing
