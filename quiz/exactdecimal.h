#pragma once

#include <string>

namespace quiz {

// A finite double written out in decimal without losing anything: every
// binary fraction has a finite decimal expansion (at most 767 significant
// digits, for the smallest subnormal numbers).
struct ExactDecimal {
    bool negative = false;
    // The significant digits, without leading or trailing zeros; "0" for zero.
    std::string digits;
    // The power of ten of the first digit: 83.3 is "833", exponent 1.
    int exponent = 0;
};

// `value` must be finite.
ExactDecimal exactDecimal(double value);

} // namespace quiz
