#pragma once

// Lets assistive technology read the schematic's labels as the window's
// rules name them (window/readings.h): the name and description the rules
// hand over, and for the memory cells whether each is the selected one. Call
// once before building the controls.
namespace ui {

void installAccessibleInterfaces();

} // namespace ui
