/*
 * Checks what a full log view does with further lines. Each test appends past LogView::kMaxLines
 * to a view the fixture builds in a headless scene, then reads the text elements back from the
 * container's children.
 */
#include "debug/LogView.h"

#include <gtest/gtest.h>

#include "ConsoleFixture.h"

namespace tessera::testing {
namespace {

struct LogViewTest : ::testing::Test {
    HeadlessPlatform platform{{}};
    GameObject* container = platform.GetScene().CreateObject("log");
    // Members initialise in declaration order, so platform and container must stay above this
    // lambda, which reads container.
    LogView* view = [this] {
        auto* log = container->AddComponent<LogView>();
        log->lineTemplate = PlainLineTemplate();
        log->lineContainer = container;
        return log;
    }();
};

TEST_F(LogViewTest, KeepsTheNewestFiveHundredLinesInTheirOrderWithoutGrowing) {
    const int total = static_cast<int>(LogView::kMaxLines) + 20;
    for (int i = 0; i < total; ++i) {
        view->Append("line " + std::to_string(i),
                     i % 2 ? std::optional(Color::White()) : std::nullopt);
    }

    const auto lines = view->Lines();
    ASSERT_EQ(lines.size(), LogView::kMaxLines);
    EXPECT_EQ(lines.front(), "line 20");
    EXPECT_EQ(lines.back(), "line " + std::to_string(total - 1));
    EXPECT_EQ(container->Children().size(), LogView::kMaxLines);
    // The reused elements are in line order, oldest first.
    EXPECT_EQ(container->Children().front()->GetComponent<Text>()->GetText(), "line 20");
    EXPECT_EQ(container->Children().back()->GetComponent<Text>()->GetText(), lines.back());
}

TEST_F(LogViewTest, AReusedElementLosesTheColourOfItsOldLine) {
    const Color red = Color::FromBytes(255, 0, 0);
    view->Append("error", red);
    // Starts at 1 because the error already takes one place; the loop fills the rest, so the next
    // append has to reuse the error's element.
    for (std::size_t i = 1; i < LogView::kMaxLines; ++i) {
        view->Append("plain");
    }
    view->Append("plain, in the element of the error");

    const Text* reused = container->Children().back()->GetComponent<Text>();
    EXPECT_EQ(reused->GetText(), "plain, in the element of the error");
    EXPECT_EQ(reused->GetColor(), Color::FromBytes(1, 2, 3));
}

}  // namespace
}  // namespace tessera::testing
