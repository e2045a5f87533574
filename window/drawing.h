#pragma once

// Numbers of the window's drawing that every front end draws alike.
namespace window {

// The Sans labels are drawn in DejaVu Sans narrowed to this width, in per
// cent: at full width a cell's sixteen characters would not fit in their
// 105-pixel memory column.
inline constexpr int sansStretch = 88;

} // namespace window
