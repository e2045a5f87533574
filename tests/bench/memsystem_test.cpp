/*
 * Tests the memory bench's start state and images, and how the six address lines pick a chip and a
 * cell and load that cell onto the data bus. They also cover the refusals of each phase, writing
 * through data clicks, snapshot round trips and contract violations for out-of-range indices. Most
 * tests drive the bench only through benchdriver's setAddress and writeByte, which click the
 * schematic as a learner would. Whole states are compared with MemSystem's operator==.
 */
#include "benchdriver.h"
#include "contractviolations.h"

#include "bench/memsystem.h"

#include "deathtest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using bench::Chip;
using bench::MemSystem;
using bench::RejectionKind;
using benchdriver::setAddress;
using benchdriver::writeByte;

// These are the exact texts each refusal must carry, compared character for character, line break
// included.
const std::string addressMessage = "Opération non autorisée :\r\n"
                                   "L\x60"
                                   "adresse ne doit pas changer au cours d\x60"
                                   "une phase d\x60"
                                   "écriture !";
const std::string dataMessage = "Opération non autorisée :\r\n"
                                "Le bus de données ne peut être modifié en phase de lecture !";

// At start A5 is 0, which gives cs1 0 and cs2 1 and chooses Mem1. The bus shows cell 0, and rw 1
// is the read phase.
TEST(MemSystemStart, SelectsMem1CellZeroInReadPhase) {
    const MemSystem bench;
    EXPECT_EQ(bench.curMem(), Chip::Mem1);
    EXPECT_EQ(bench.curAddress(), 0);
    EXPECT_EQ(bench.dataByte(), 0x00);
    EXPECT_EQ(bench.rw(), 1);
    EXPECT_EQ(bench.cs1(), 0);
    EXPECT_EQ(bench.cs2(), 1);
    for (int bit = 0; bit < bench::addressBitCount; ++bit) {
        EXPECT_EQ(bench.addressBit(bit), 0);
    }
}

// Only the first 16 cells of Mem1 hold set bytes and the rest are 0. Mem2 is all 0 except cell 5.
TEST(MemSystemStart, HoldsTheInitialImages) {
    const MemSystem bench;
    const bench::Byte mem1[16] = {0x00, 0xA1, 0x81, 0x91, 0x95, 0x15, 0x69, 0xCF,
                                  0x74, 0xAA, 0x54, 0x6F, 0x3C, 0xFE, 0x00, 0x55};
    for (int i = 0; i < bench::cellsPerChip; ++i) {
        EXPECT_EQ(bench.cell(Chip::Mem1, i), i < 16 ? mem1[i] : 0x00) << "Mem1 cell " << i;
        EXPECT_EQ(bench.cell(Chip::Mem2, i), i == 5 ? 0xFF : 0x00) << "Mem2 cell " << i;
    }
}

// Gives the expected selection for a six-bit system address: the low five bits pick the cell, and
// A5 set picks Mem2.
struct AddressCase {
    int address; // A5 the high bit
    Chip chip;
    int cell;
    bench::Byte bus;
};

class MemSystemAddressing : public ::testing::TestWithParam<AddressCase> {};

TEST_P(MemSystemAddressing, SelectsTheCellAndLoadsItOntoTheBus) {
    const auto& c = GetParam();
    MemSystem bench;
    setAddress(bench, c.address);
    EXPECT_EQ(bench.curMem(), c.chip);
    EXPECT_EQ(bench.curAddress(), c.cell);
    EXPECT_EQ(bench.systemAddress(), c.address);
    EXPECT_EQ(bench.dataByte(), c.bus);
    // cs1 must equal A5, which is the address shifted right by five, and cs2 its complement.
    EXPECT_EQ(bench.cs1(), c.address >> 5);
    EXPECT_EQ(bench.cs2(), 1 - (c.address >> 5));
}

// 0b100101 is A5 plus cell 5, so Mem2 puts 0xFF on the bus. 0b001011 is Mem1 cell 0x0B, whose
// start byte is 0x6F. Cells 0x00 and 0x1F cover both ends of a chip.
INSTANTIATE_TEST_SUITE_P(Addresses, MemSystemAddressing,
                         ::testing::Values(AddressCase{0b100000, Chip::Mem2, 0x00, 0x00},
                                           AddressCase{0b111111, Chip::Mem2, 0x1F, 0x00},
                                           AddressCase{0b001011, Chip::Mem1, 0x0B, 0x6F},
                                           AddressCase{0b001100, Chip::Mem1, 0x0C, 0x3C},
                                           AddressCase{0b001000, Chip::Mem1, 0x08, 0x74},
                                           AddressCase{0b001111, Chip::Mem1, 0x0F, 0x55},
                                           AddressCase{0b100101, Chip::Mem2, 0x05, 0xFF},
                                           AddressCase{0b011111, Chip::Mem1, 0x1F, 0x00}));

// Each bus refuses every bit in the phase that forbids it: the bench tells
// why and stays as it was.
struct RefusalCase {
    const char* name;
    bool writePhase;
    int bitCount;
    // A pointer to the member function that toggles one bit of the bus under test, so both buses
    // share one test body.
    bench::BenchResult (MemSystem::*toggle)(int);
    RejectionKind kind;
    const std::string& message;
};

// Gives GoogleTest the case's name to print for this parameter in its output.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class MemSystemRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(MemSystemRefusals, IsRefusedOnEveryBitAndChangesNothing) {
    const RefusalCase& c = GetParam();
    MemSystem bench;
    // The address is set before the write phase is chosen, because address clicks are refused once
    // write phase is on.
    setAddress(bench, 0b001011);
    if (c.writePhase) {
        bench.selectWrite();
    }
    for (int bit = 0; bit < c.bitCount; ++bit) {
        // A fresh copy for each bit checks that every single refusal leaves the whole bench equal
        // to before.
        const MemSystem before = bench;
        const auto refusal = (bench.*c.toggle)(bit);
        ASSERT_TRUE(refusal.has_value()) << "bit " << bit;
        EXPECT_EQ(refusal->kind, c.kind);
        EXPECT_EQ(refusal->message, c.message);
        EXPECT_EQ(bench, before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Phases, MemSystemRefusals,
    ::testing::Values(RefusalCase{"AddressChangeInWritePhase", true, bench::addressBitCount,
                                  &MemSystem::toggleAddressBit, RejectionKind::AddressInWritePhase,
                                  addressMessage},
                      RefusalCase{"DataChangeInReadPhase", false, bench::dataBitCount,
                                  &MemSystem::toggleDataBit, RejectionKind::DataInReadPhase,
                                  dataMessage}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(MemSystemPhases, SelectingTheCurrentPhaseDoesNothing) {
    MemSystem bench;
    setAddress(bench, 0b000001);
    // setAddress already leaves the bench in read phase, so the selectRead that follows must
    // change nothing.
    const MemSystem reading = bench;
    bench.selectRead();
    EXPECT_EQ(bench, reading);
    bench.selectWrite();
    const MemSystem writing = bench;
    bench.selectWrite();
    EXPECT_EQ(bench, writing);
    bench.selectRead();
    EXPECT_EQ(bench, reading) << "a phase change touches neither address, bus nor cells";
}

// In write phase each data click stores the bus into the selected cell at once: bit 7 gives 0x80,
// then bit 0 gives 0x81. Moving to cell 3, which shows 0x91, and back proves that 0x81 is held in
// the cell and not just on the bus.
TEST(MemSystemWrite, EachDataClickStoresTheBusAndSurvivesAnAddressRoundTrip) {
    MemSystem bench;
    bench.selectWrite();
    ASSERT_FALSE(bench.toggleDataBit(7));
    EXPECT_EQ(bench.cell(Chip::Mem1, 0), 0x80) << "the intermediate byte is stored at once";
    ASSERT_FALSE(bench.toggleDataBit(0));
    EXPECT_EQ(bench.cell(Chip::Mem1, 0), 0x81);

    bench.selectRead();
    setAddress(bench, 0b000011);
    EXPECT_EQ(bench.dataByte(), 0x91);
    setAddress(bench, 0b000000);
    EXPECT_EQ(bench.dataByte(), 0x81);
}

TEST(MemSystemWrite, OnlyTheSelectedMemoryIsWritten) {
    MemSystem bench;
    // 0b110010 is A5 plus cell 0x12, so this write lands in Mem2. The same cell index in Mem1
    // stays 0 until its own write at 0b010010.
    writeByte(bench, 0b110010, 0x5A);
    bench.selectRead();
    EXPECT_EQ(bench.cell(Chip::Mem2, 0x12), 0x5A);
    EXPECT_EQ(bench.cell(Chip::Mem1, 0x12), 0x00);

    setAddress(bench, 0b010010);
    EXPECT_EQ(bench.dataByte(), 0x00);
    writeByte(bench, 0b010010, 0xC3);
    EXPECT_EQ(bench.cell(Chip::Mem1, 0x12), 0xC3);
    EXPECT_EQ(bench.cell(Chip::Mem2, 0x12), 0x5A);
}

// A kept bench comes back as the clicks left it, the data bus and the chip
// selects with it; a level other than 0 or 1 is no bench.
TEST(MemSystemSnapshot, RestoresWhatTheClicksReachedAndNothingElse) {
    MemSystem clicked;
    writeByte(clicked, 0b100111, 0x9C);
    writeByte(clicked, 0b000011, 0x42);
    setAddress(clicked, 0b100111);
    clicked.selectWrite();
    // The kept state is write phase at 0b100111, which is Mem2 cell 7. 0x9C is on the bus, and cs2
    // is 0 because A5 is 1.
    const MemSystem::Snapshot kept = clicked.snapshot();
    const auto restored = MemSystem::restored(kept);
    ASSERT_TRUE(restored.has_value());
    EXPECT_EQ(*restored, clicked);
    EXPECT_EQ(restored->dataByte(), 0x9C);
    EXPECT_EQ(restored->cs2(), 0);

    // Each entry spoils one level in a copy of the snapshot. restored must then return no bench at
    // all.
    const struct {
        const char* name;
        void (*change)(MemSystem::Snapshot&);
    } broken[] = {
        {"address level 2",
         [](MemSystem::Snapshot& s) {
             s.address[3] = 2;
         }},
        {"address level -1",
         [](MemSystem::Snapshot& s) {
             s.address[5] = -1;
         }},
        {"R/W level 2",
         [](MemSystem::Snapshot& s) {
             s.rw = 2;
         }},
    };
    for (const auto& c : broken) {
        // The spoiling starts from a fresh copy each time, so only one field is wrong per case.
        MemSystem::Snapshot s = kept;
        c.change(s);
        EXPECT_FALSE(MemSystem::restored(s).has_value()) << c.name;
    }
}

TEST(MemSystemDeathTest, OutOfRangeIndicesAreContractViolations) {
    SKIP_UNLESS_DEATH_TESTS_RUN();
    MemSystem bench;
    // Each call is one past an end of its range: six address lines, eight data lines and 32 cells
    // per chip.
    expectEachViolatesTheContract({
        VIOLATION(bench.toggleAddressBit(6)),
        VIOLATION(bench.toggleAddressBit(-1)),
        VIOLATION(bench.toggleDataBit(8)),
        VIOLATION(bench.cell(Chip::Mem2, 32)),
        VIOLATION(bench.addressBit(6)),
        VIOLATION(bench.dataBit(-1)),
    });
}

} // namespace
