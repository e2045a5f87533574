#pragma once

#include "bench/memsystem.h"
#include "window/viewcache.h"
#include "window/windowrows.h"

namespace window {

// Shows the bench as it is now: the levels of every line, the R/W labels and
// the chip-select levels (red when active), every cell's byte in navy with
// the selected one in red, and the buses' readings.
void drawBench(const bench::MemSystem& bench, const WindowRows& rows, ViewCache& shown);

} // namespace window
