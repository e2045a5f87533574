#pragma once

#include "bench/memsystem.h"
#include "quiz/questionnaire.h"
#include "window/viewcache.h"
#include "window/windowrows.h"

#include <string>

namespace window {

// What assistive technology reads of one control now.
struct ControlReading {
    std::string name;
    std::string description;
};

// A control is named by its caption, after its prefix when it has one, or by
// its role where it has no caption; it is described by the hint it shows, its
// own or its holder's, or by a short account of its role where it shows none.
ControlReading readingOf(int row, const ViewCache& shown, const WindowRows& rows,
                         const bench::MemSystem& bench, const quiz::Questionnaire& questionnaire);

} // namespace window
