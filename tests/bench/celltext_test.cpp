/*
 * Checks that cellText writes a byte as eight 0/1 digits with single blanks between them, most
 * significant bit first, and a double blank between the two nibbles. It also checks that
 * cellTextPosition gives each data bit's column in that text, and that a bit index outside 0..7
 * stops the program with a contract violation.
 */
#include "contractviolations.h"

#include "bench/celltext.h"

#include "deathtest.h"

#include <gtest/gtest.h>

namespace {

struct CellTextCase {
    bench::Byte value;
    const char* text;
};

class CellTextTest : public ::testing::TestWithParam<CellTextCase> {};

TEST_P(CellTextTest, ShowsBitsHighFirstWithDoubleBlankBetweenNibbles) {
    const auto& c = GetParam();
    EXPECT_EQ(bench::cellText(c.value), c.text);
}

// Only bit 4 is set in 0x10, so the 1 is the fourth digit, the last one before the double blank.
// Only bit 3 is set in 0x08, so the 1 is the first digit after it.
INSTANTIATE_TEST_SUITE_P(Bytes, CellTextTest,
                         ::testing::Values(CellTextCase{0x6F, "0 1 1 0  1 1 1 1"},
                                           CellTextCase{0x55, "0 1 0 1  0 1 0 1"},
                                           CellTextCase{0xF0, "1 1 1 1  0 0 0 0"},
                                           CellTextCase{0xFF, "1 1 1 1  1 1 1 1"},
                                           CellTextCase{0x00, "0 0 0 0  0 0 0 0"},
                                           CellTextCase{0x81, "1 0 0 0  0 0 0 1"},
                                           CellTextCase{0x10, "0 0 0 1  0 0 0 0"},
                                           CellTextCase{0x08, "0 0 0 0  1 0 0 0"}));

TEST(CellTextPosition, DataBitsStandAtTheirColumns) {
    // Columns counted from 1: D7 at 1 ... D4 at 7, D3 at 10 ... D0 at 16.
    const int expectedFromOne[8] = {16, 14, 12, 10, 7, 5, 3, 1};
    // The columns follow from the text layout. "0 1 1 0" fills indexes 0..6 and the two blanks
    // fill 7 and 8, so D3 is at zero-based index 9, which is column 10 counted from 1.
    for (int bit = 0; bit < 8; ++bit) {
        EXPECT_EQ(bench::cellTextPosition(bit) + 1, expectedFromOne[bit]) << "bit " << bit;
    }
}

TEST(CellTextPositionDeathTest, OutOfRangeBitIsAContractViolation) {
    SKIP_UNLESS_DEATH_TESTS_RUN();
    // Both ends of the 0..7 range are probed: 8 is one past the top and -1 is one below the
    // bottom.
    expectEachViolatesTheContract({
        VIOLATION(bench::cellTextPosition(8)),
        VIOLATION(bench::cellTextPosition(-1)),
    });
}

} // namespace
