/*
 * Checks which pictures the works list holds, and in what order, as saved progress and level
 * events change it. The fixture puts the screen on the library fixture's canvas, and the tests
 * start the managers before they make the screen. The parameterised cases write progress, send
 * level events through the event manager and run a frame; one list of expected ids is then held
 * against the screen's levels, its tiles and its empty mark.
 */
#include "screens/MyWorksScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/LibraryFixture.h"

namespace tessera::testing {
namespace {

class MyWorksScreenTest : public LibraryFixture {
protected:
    MyWorksScreen* MakeWorks() {
        GameObject* object = canvasObject->CreateChild("works");
        object->AddComponent<RectTransform>()->StretchToParent();
        parts = Grid(object);
        works = object->AddComponent<MyWorksScreen>();
        works->listItemTemplate = TileTemplate();
        works->listContainer = parts.grid;
        works->listScrollView = parts.scroll;
        works->emptyState = Mark(*object, "empty_state");
        // The template, container, scroll view and empty mark must be assigned before this call,
        // so that the screen has them when it sets itself up.
        works->Initialize();
        platform.RunFrame();
        return works;
    }

    // Keeps list order and repeats, so a picture listed twice gives its id twice.
    std::vector<std::string> WorksIds() const {
        std::vector<std::string> ids;
        for (LevelData* level : works->WorksLevels()) {
            ids.push_back(level->Id());
        }
        return ids;
    }

    GridParts parts;
    MyWorksScreen* works = nullptr;
};

TEST_F(MyWorksScreenTest, WithoutProgressTheGridIsEmptyAndSaysSo) {
    StartManagers();
    MakeWorks();
    EXPECT_TRUE(works->WorksLevels().empty());
    EXPECT_TRUE(Tiles(*works->WorksListHandler()).empty());
    EXPECT_TRUE(works->emptyState->ActiveSelf());
}

struct WorksCase {
    std::string name;
    std::vector<Progress> saved;
    // "played a1", "completed a1", "deleted a1".
    std::vector<std::string> events;
    // Ids from front to back; an empty list also means that the empty mark must be showing.
    std::vector<std::string> listed;
};

void PrintTo(const WorksCase& c, std::ostream* out) {
    *out << c.name;
}

class MyWorksEventsTest : public MyWorksScreenTest,
                          public ::testing::WithParamInterface<WorksCase> {
protected:
    // An event names the picture; the one of "twin" is its listing in the second category.
    void Send(const std::string& event) {
        const std::size_t space = event.find(' ');
        const std::string kind = event.substr(0, space);
        const std::string id = event.substr(space + 1);
        // Whatever is neither played nor completed falls through to the deletion event, so a new
        // kind needs its own branch here.
        const std::string& eventId = kind == "played" ? GameEventManager::LevelPlayedEvent
                                     : kind == "completed"
                                         ? GameEventManager::LevelCompletedEvent
                                         : GameEventManager::LevelProgressDeletedEvent;
        // The loop runs on past a match, so the last listing wins: "twin" is found under A and
        // then under B, and the B entry is sent. The twin cases thus show that an event on one
        // listing also settles the other.
        LevelData* level = LevelById(id);
        for (LevelData* candidate : game->AllLevels()) {
            if (candidate->Id() == id) {
                level = candidate;
            }
        }
        events->SendEvent(eventId, {level});
    }
};

TEST_P(MyWorksEventsTest, TheListFollowsTheLevelEvents) {
    const WorksCase& c = GetParam();
    // Progress has to be in place before the managers start, because the list begins from it: with
    // a1 and a3 finished it opens as a1, a3, a0, a2, and playing b0 then adds b0 at the end.
    WriteProgress(c.saved);
    StartManagers(Library({{"A", {"a0", "a1", "twin", "a2", "a3"}}, {"B", {"b0", "twin"}}}));
    MakeWorks();
    for (const std::string& event : c.events) {
        Send(event);
    }
    platform.RunFrame();
    EXPECT_EQ(WorksIds(), c.listed);
    EXPECT_EQ(TileIds(*works->WorksListHandler()), c.listed);
    EXPECT_EQ(works->emptyState->ActiveSelf(), c.listed.empty());
}

// "twin" is listed in both categories, so the game manager lists it twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, MyWorksEventsTest,
    ::testing::Values(
        WorksCase{"StartedPicturesComeLast", {}, {"played a1", "played a0"}, {"a1", "a0"}},
        WorksCase{"FinishedPicturesMoveToTheFront",
                  {{"a0"}, {"a1"}, {"a2"}},
                  {"completed a2"},
                  {"a2", "a0", "a1"}},
        WorksCase{"SavedProgressListsFinishedFirstEachInLibraryOrder",
                  {{"a0"}, {"a1", true}, {"a2"}, {"a3", true}},
                  {"played b0"},
                  {"a1", "a3", "a0", "a2", "b0"}},
        WorksCase{"ARestartRemovesThePictureAndItsFirstRegionAddsItAtTheEnd",
                  {{"a0", true}, {"a1"}},
                  {"deleted a0", "played a0"},
                  {"a1", "a0"}},
        WorksCase{"FinishingTwiceNeverListsTwice",
                  {},
                  {"played a0", "completed a0", "deleted a0", "played a0", "completed a0"},
                  {"a0"}},
        WorksCase{"APictureOfTwoCategoriesIsListedTwice", {{"twin"}}, {}, {"twin", "twin"}},
        WorksCase{"DeletingItRemovesEveryListing", {{"twin"}}, {"deleted twin"}, {}},
        WorksCase{"FinishingItListsItOnceAtTheFront",
                  {{"a0"}, {"twin"}},
                  {"completed twin"},
                  {"twin", "a0"}}),
    [](const ::testing::TestParamInfo<WorksCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tessera::testing
