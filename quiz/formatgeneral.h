#pragma once

#include <string>
#include <string_view>

namespace quiz {

// A number in the general floating-point format of the run-time library: up to
// 15 significant digits, no trailing zeros, no separator at all for a whole
// value, and `decimalSeparator` (the user's locale's, e.g. "," or ".") in place
// of the point. Independent of the process locale. Values beyond 15 integer
// digits or below 1e-4 come out in exponent form ("1e+20"); the questionnaire
// only ever formats percentages from 0 to 100.
std::string formatGeneral(double value, std::string_view decimalSeparator);

namespace detail {

// The same text from the number's exact decimal expansion, rounded as the C
// library's printf rounds "%.15g", for C++ libraries without a floating-point
// std::to_chars (libc++ before 14, as emscripten ships it). Not through printf
// itself: that would carry the C library's whole formatter into the
// WebAssembly, and printf writes the process locale's decimal point. Built
// with every library so that its tests run everywhere.
std::string formatGeneralExact(double value, std::string_view decimalSeparator);

} // namespace detail

} // namespace quiz
