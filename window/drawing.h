#pragma once

#include "quiz/questiontable.h"
#include "window/controltable.h"

#include <algorithm>

// The numbers of the drawing that are not a row's: every front end reads
// them here, so that the window and the page draw alike. Pixels are
// device-independent pixels at 96 dpi, as in the control table.
namespace window {

// The size the schematic and the question area need: the table's controls
// reach exactly to its right and bottom edges.
inline constexpr int layoutWidth = 792;
inline constexpr int layoutHeight = 571;

// The window's font, which a row with Face::Default takes: Comic, this many
// pixels high, regular.
inline constexpr int defaultFontPixelHeight = 11;

// The face standing in for Face::Sans (DejaVu Sans) is wider than the one
// the layout's boxes were made for: narrowed to this percentage of its
// width, a memory cell's sixteen characters stay inside their column.
inline constexpr int sansStretchPercent = 88;

// Panels stand raised and the progress bar sunken by a bevel this many
// pixels wide: the highlight along the top and left edges and the shadow
// along the bottom and right, or the other way round.
inline constexpr int bevelWidth = 1;

// A shape one pixel wide or at most two pixels high leaves no room for a
// fill inside its one-pixel outline: it is drawn solid in its outline
// colour, as a wire (one pixel) or a bus (two). A circle is never a line.
constexpr bool isLine(const ControlRow& row) {
    return row.kind == ControlKind::Shape && (row.flags & Circle) == 0 &&
           (row.width <= 1 || row.height <= 2);
}

// The progress bar counts the good answers: one step per question.
inline constexpr int progressMaximum = quiz::questionCount;

// The progress bar fills what lies this many pixels inside its sunken edge,
// in blocks two-thirds as wide as that inside is high, yet at least two
// pixels wide, this many pixels apart.
inline constexpr int progressInset = 2;
inline constexpr int progressBlockGap = 2;
constexpr int progressBlockWidth(int barHeight) {
    return std::max(2, (barHeight - 2 * progressInset) * 2 / 3);
}

// How much of that inside is filled at `position` out of `maximum`, in
// whole pixels; nothing below the start, all of it past the end.
constexpr int progressFilledWidth(int barWidth, int position, int maximum = progressMaximum) {
    const int inside = std::max(0, barWidth - 2 * progressInset);
    if (maximum <= 0 || position <= 0) {
        return 0;
    }
    return static_cast<int>(static_cast<long long>(inside) * std::min(position, maximum) / maximum);
}

} // namespace window
