#pragma once

#include "window/controltable.h"

#include <string>

// What the page reads of the window's drawing before it builds it: the
// control table, the drawing's numbers, its colours and the shortcuts' keys,
// each as JSON that the page parses in one go rather than build from
// thousands of calls across the boundary.
namespace page {

// Colours travel by name; coloursJson() gives the page each name's value.
const char* colourName(window::Colour colour);

// One object per row of the control table, in the table's order.
std::string controlTableJson();
// The drawing's numbers that are no row's.
std::string drawingJson();
// The drawing's colours as CSS values, by colourName().
std::string coloursJson();
// The keys of the shortcuts, by index.
std::string shortcutsJson();

} // namespace page
