// The drawing's numbers that both front ends read: the layout holds every
// control and no more, and the progress bar fills as far as the score goes.
#include "window/controltable.h"
#include "window/drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>

namespace {

// Where a control lies in the client area: its parents' offsets added.
int absolute(const window::ControlRow& row, int window::ControlRow::*along) {
    int at = row.*along;
    for (std::optional<int> parent = window::rowOf(row.parent); parent;) {
        const window::ControlRow& holder =
            window::controlTable()[static_cast<std::size_t>(*parent)];
        at += holder.*along;
        parent = window::rowOf(holder.parent);
    }
    return at;
}

} // namespace

// The window opens at the layout's size: a control past it would be cut
// off, a layout larger than the controls would show an empty margin.
TEST(Layout, ReachesExactlyToTheFurthestControl) {
    int right = 0;
    int bottom = 0;
    for (const window::ControlRow& row : window::controlTable()) {
        right = std::max(right, absolute(row, &window::ControlRow::left) + row.width);
        bottom = std::max(bottom, absolute(row, &window::ControlRow::top) + row.height);
    }
    EXPECT_EQ(right, window::layoutWidth);
    EXPECT_EQ(bottom, window::layoutHeight);
}

struct Filling {
    int barWidth;
    int position;
    int maximum;
    int filled;
};

TEST(ProgressBar, FillsInWholePixelsInsideItsEdge) {
    // The window's bar is 340 pixels wide: 336 inside.
    const Filling cases[] = {
        {340, 0, 42, 0},    // nothing yet
        {340, 1, 42, 8},    // one good answer
        {340, 13, 42, 104}, // 8 pixels a good answer
        {340, 42, 42, 336}, // all of the inside, none of the edge
        {340, 43, 42, 336}, // past the end: still all
        {340, -1, 42, 0},   // before the start: nothing
        {340, 5, 0, 0},     // no range: nothing
        {100, 1, 42, 2},    // 96 inside: 2.29, cut down
        {100, 41, 42, 93},  // 93.71, cut down
        {3, 42, 42, 0},     // a bar with no inside
    };
    for (const Filling& c : cases) {
        EXPECT_EQ(window::progressFilledWidth(c.barWidth, c.position, c.maximum), c.filled)
            << c.barWidth << " wide, " << c.position << " of " << c.maximum;
    }
}

TEST(ProgressBar, BlocksTwoThirdsOfTheInsideHighYetTwoPixelsAtLeast) {
    EXPECT_EQ(window::progressBlockWidth(13), 6); // the window's bar: 9 high inside
    EXPECT_EQ(window::progressBlockWidth(7), 2);  // 3 high inside: 2
    EXPECT_EQ(window::progressBlockWidth(4), 2);  // nothing inside: still 2
}
