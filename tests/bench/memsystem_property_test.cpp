// Long random click sequences, checked after every operation against the
// bench's invariants rather than against a second copy of its logic.
#include "bench/memsystem.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using bench::Chip;
using bench::MemSystem;

bench::Byte selectedCell(const MemSystem& bench) {
    return bench.cell(bench.curMem(), bench.curAddress());
}

// Rebuilds the cell index from address lines A0..A4, leaving A5 out, so it can be compared with
// curAddress. For example, A0 and A3 set gives 1 + 8 = 9.
int decodedAddress(const MemSystem& bench) {
    int cell = 0;
    for (int bit = 0; bit < 5; ++bit) {
        cell |= bench.addressBit(bit) << bit;
    }
    return cell;
}

// Compares the bench after one operation with the copy taken just before it. The chip selects must
// be complementary and follow A5, and A5 must pick the memory. The cell loop uses before's
// selection, because the only cell a click may store into is the one selected when the click came.
void expectInvariants(const MemSystem& bench, const MemSystem& before, bool refused) {
    ASSERT_EQ(bench.dataByte(), selectedCell(bench)) << "the data bus must equal the selected cell";
    ASSERT_EQ(bench.cs1(), bench.addressBit(5));
    ASSERT_EQ(bench.cs2(), 1 - bench.addressBit(5));
    ASSERT_EQ(bench.curAddress(), decodedAddress(bench));
    ASSERT_EQ(bench.curMem(), bench.addressBit(5) ? Chip::Mem2 : Chip::Mem1);
    if (refused) {
        ASSERT_EQ(bench, before) << "a refused operation must leave the whole state as it was";
    }
    for (Chip chip : {Chip::Mem1, Chip::Mem2}) {
        for (int i = 0; i < bench::cellsPerChip; ++i) {
            const bool selected = chip == before.curMem() && i == before.curAddress();
            if (!selected) {
                ASSERT_EQ(bench.cell(chip, i), before.cell(chip, i))
                    << "only the selected cell of the selected memory may change";
            }
        }
    }
}

class MemSystemRandomClicks : public ::testing::TestWithParam<unsigned> {};

TEST_P(MemSystemRandomClicks, KeepsItsInvariantsAfterEveryOperation) {
    // Seeding with the parameter makes each run repeat the same sequence, so the seed and step in
    // a failure message are enough to replay it.
    std::mt19937 random(GetParam());
    // Values 0..5 toggle one of the six address lines and 6..13 one of the eight data lines; 14
    // selects read and 15 selects write. With two phase values out of sixteen, the phase changes
    // about one step in eight.
    std::uniform_int_distribution<int> operation(0, 15);
    MemSystem bench;
    int refusals = 0;
    int writes = 0;
    constexpr int operationsPerSeed = 25'000;
    for (int step = 0; step < operationsPerSeed; ++step) {
        const MemSystem before = bench;
        const int op = operation(random);
        bool refused = false;
        if (op < 6) {
            // A returned value means a refusal. An address toggle is refused exactly when the
            // phase before was write (rw 0), and a data toggle exactly when it was read (rw 1).
            refused = bench.toggleAddressBit(op).has_value();
            ASSERT_EQ(refused, before.rw() == 0);
        } else if (op < 14) {
            refused = bench.toggleDataBit(op - 6).has_value();
            ASSERT_EQ(refused, before.rw() == 1);
            // An accepted data toggle only happens in write phase, where it stores the bus into
            // the selected cell, so it counts as a write.
            writes += refused ? 0 : 1;
        } else if (op == 14) {
            bench.selectRead();
        } else {
            bench.selectWrite();
        }
        refusals += refused ? 1 : 0;
        expectInvariants(bench, before, refused);
        // An ASSERT failure inside expectInvariants only returns from that helper. HasFatalFailure
        // is checked here to stop the walk and report the seed, step and operation.
        if (HasFatalFailure()) {
            FAIL() << "seed " << GetParam() << ", step " << step << ", operation " << op;
        }
    }
    // The walk must exercise both outcomes for the checks above to mean anything.
    EXPECT_GT(refusals, 1000);
    EXPECT_GT(writes, 1000);
}

// Four seeds of 25,000 operations: 100,000 checked operations in all.
INSTANTIATE_TEST_SUITE_P(Seeds, MemSystemRandomClicks, ::testing::Values(1u, 7u, 42u, 2024u));

} // namespace
