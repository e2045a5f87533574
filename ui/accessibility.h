#pragma once

#include "bench/memsystem.h"
#include "quiz/questionarea.h"
#include "ui/controltable.h"

#include <QString>

class QWidget;

// What assistive technology (a screen reader, a braille display) reads of
// the window. None of it is shown: captions, hints and colours stay as they
// are; this only names and describes the controls for those who cannot see
// them. A control's name comes from its caption or, without one, its role;
// its description is its hint (the one it shows, its own or its holder's),
// or a short account of its role where it shows none.
namespace ui {

// Lets assistive technology read the schematic's labels as the window means
// them: a level label as "A0 : 1", a memory cell as its chip, number and
// bits, the selected cell marked so. Call once before building the controls.
void installAccessibleInterfaces();

// Names and describes the control just built from `spec`, whose holder (if
// any) is already built. Captions and hints that change later are read live.
void describeControl(const ControlSpec& spec, QWidget* widget);

// Readings of what changes as the learner works, for controls without a
// caption to carry it.
QString addressBusReading(const bench::MemSystem& bench); // A5 first, as addresses are written
QString dataBusReading(const bench::MemSystem& bench);    // D7 first, as cells are shown
QString dotReading(int index, quiz::DotState state);      // dot 0 is question 1

} // namespace ui
