#pragma once

#include <cstdint>
#include <string>

namespace bench {

using Byte = std::uint8_t;

// The 16-character display form of a byte: b7 b6 b5 b4, one extra blank,
// then b3 b2 b1 b0, bits written "0" or "1" and separated by single blanks.
// $6F is "0 1 1 0  1 1 1 1". Cells are shown and compared through it.
std::string cellText(Byte value);

// Index (0-based) in a cellText of the character that shows data bit `bit`
// (0 = D0 ... 7 = D7).
int cellTextPosition(int bit);

} // namespace bench
