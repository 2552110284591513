/*
 * Checks the summary figures printed for a whole library, without building a picture.
 * SummaryFixture makes up outcomes and pictures, ties them together as entries and captures the
 * printed text, in which the tests look for complete lines.
 */
#include <gtest/gtest.h>

#include <deque>
#include <sstream>

#include "level_builder/LibrarySummary.h"

namespace tessera {
namespace {

// A library of two categories whose pictures have the given region counts and difficulties.
class SummaryFixture {
public:
    // Each entry keeps pointers to its category, picture and outcome. The last two live in deques
    // because emplace_back there leaves earlier elements in place; a vector could move them and
    // leave the entries dangling. `category` must be 0 or 1.
    void Add(int category, int regions, const std::string& difficulty) {
        PictureBuild::Outcome& outcome = outcomes_.emplace_back();
        outcome.report.colorableRegions = regions;
        LibraryManifest::Picture& picture = pictures_.emplace_back();
        picture.id = "pic" + std::to_string(pictures_.size());
        entries_.push_back({&manifest_.categories[category], &picture, &outcome, difficulty});
    }

    std::string Printed() const {
        std::ostringstream log;
        LibrarySummary::Print(entries_, manifest_, log);
        return log.str();
    }

private:
    // The categories' own picture lists stay empty, so the expected counts can come only from the
    // entries.
    LibraryManifest manifest_{.categories = {{"Small", {}}, {"Large", {}}}};
    std::deque<PictureBuild::Outcome> outcomes_;
    std::deque<LibraryManifest::Picture> pictures_;
    std::vector<LibrarySummary::Entry> entries_;
};

TEST(LibrarySummaryTest, PrintsTheLibraryFiguresAsLinesOfTheirOwn) {
    SummaryFixture library;
    library.Add(0, 8, "easy");
    library.Add(0, 99, "easy");
    // Under the beginner limit but rated harder: not in the beginner's set.
    library.Add(1, 70, "medium");
    library.Add(1, 100, "medium");
    // Exactly at the detailed limit counts as detailed.
    library.Add(1, 150, "medium");
    library.Add(1, 400, "hard");
    library.Add(1, 900, "expert");
    const std::string printed = library.Printed();
    // Sorted, the counts are 8, 70, 99, 100, 150, 400, 900: the median is the fourth, and three of
    // seven reach 150, which gives 0.429. The line feeds around each figure make sure it stands on
    // a line of its own.
    for (const char* figure :
         {"\nlibrary_pictures: 7 pictures\n", "\nlibrary_categories: 2 categories\n",
          "\nlibrary_smallest_category: 2 pictures\n", "\nlibrary_median_regions: 100 regions\n",
          "\nlibrary_share_150_regions: 0.429 of the pictures\n",
          "\nlibrary_easy_under_100: 2 pictures\n"}) {
        EXPECT_NE(printed.find(figure), std::string::npos) << figure << " in\n" << printed;
    }
}

// "Small" gets no entry at all, so a count that covered only categories found among the entries
// would miss it and print 1.
TEST(LibrarySummaryTest, AnEmptyCategoryIsTheSmallest) {
    SummaryFixture library;
    library.Add(1, 300, "hard");
    EXPECT_NE(library.Printed().find("\nlibrary_smallest_category: 0 pictures\n"),
              std::string::npos);
}

}  // namespace
}  // namespace tessera
