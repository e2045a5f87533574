#include "bench/memsystem.h"

#include "deathtest.h"

#include <gtest/gtest.h>

namespace {

using bench::Chip;
using bench::MemSystem;
using bench::RejectionKind;

const std::string addressMessage = "Opération non autorisée :\r\n"
                                   "L\x60"
                                   "adresse ne doit pas changer au cours d\x60"
                                   "une phase d\x60"
                                   "écriture !";
const std::string dataMessage = "Opération non autorisée :\r\n"
                                "Le bus de données ne peut être modifié en phase de lecture !";

// Drives the address bus to `address` (A5 first, as six binary digits) by
// clicks, in read phase.
void setAddress(MemSystem& bench, const char* sixBits) {
    for (int bit = 0; bit < bench::addressBitCount; ++bit) {
        const int wanted = sixBits[5 - bit] - '0';
        if (bench.addressBit(bit) != wanted) {
            ASSERT_FALSE(bench.toggleAddressBit(bit).has_value());
        }
    }
}

// Writes `value` into the selected cell bit by bit, in write phase.
void writeByte(MemSystem& bench, bench::Byte value) {
    bench.selectWrite();
    for (int bit = 0; bit < bench::dataBitCount; ++bit) {
        if (bench.dataBit(bit) != ((value >> bit) & 1)) {
            ASSERT_FALSE(bench.toggleDataBit(bit).has_value());
        }
    }
}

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

TEST(MemSystemStart, HoldsTheInitialImages) {
    const MemSystem bench;
    const bench::Byte mem1[16] = {0x00, 0xA1, 0x81, 0x91, 0x95, 0x15, 0x69, 0xCF,
                                  0x74, 0xAA, 0x54, 0x6F, 0x3C, 0xFE, 0x00, 0x55};
    for (int i = 0; i < bench::cellsPerChip; ++i) {
        EXPECT_EQ(bench.cell(Chip::Mem1, i), i < 16 ? mem1[i] : 0x00) << "Mem1 cell " << i;
        EXPECT_EQ(bench.cell(Chip::Mem2, i), i == 5 ? 0xFF : 0x00) << "Mem2 cell " << i;
    }
}

struct AddressCase {
    const char* address; // A5 first
    Chip chip;
    int cell;
    int systemAddress;
    bench::Byte bus;
};

class MemSystemAddressing : public ::testing::TestWithParam<AddressCase> {};

TEST_P(MemSystemAddressing, SelectsTheCellAndLoadsItOntoTheBus) {
    const auto& c = GetParam();
    MemSystem bench;
    setAddress(bench, c.address);
    EXPECT_EQ(bench.curMem(), c.chip);
    EXPECT_EQ(bench.curAddress(), c.cell);
    EXPECT_EQ(bench.systemAddress(), c.systemAddress);
    EXPECT_EQ(bench.dataByte(), c.bus);
    EXPECT_EQ(bench.cs1(), c.address[0] - '0');
    EXPECT_EQ(bench.cs2(), 1 - (c.address[0] - '0'));
}

INSTANTIATE_TEST_SUITE_P(Addresses, MemSystemAddressing,
                         ::testing::Values(AddressCase{"100000", Chip::Mem2, 0x00, 0x20, 0x00},
                                           AddressCase{"111111", Chip::Mem2, 0x1F, 0x3F, 0x00},
                                           AddressCase{"001011", Chip::Mem1, 0x0B, 0x0B, 0x6F},
                                           AddressCase{"001100", Chip::Mem1, 0x0C, 0x0C, 0x3C},
                                           AddressCase{"001000", Chip::Mem1, 0x08, 0x08, 0x74},
                                           AddressCase{"001111", Chip::Mem1, 0x0F, 0x0F, 0x55},
                                           AddressCase{"100101", Chip::Mem2, 0x05, 0x25, 0xFF},
                                           AddressCase{"011111", Chip::Mem1, 0x1F, 0x1F, 0x00}));

TEST(MemSystemRefusals, AddressChangeInWritePhaseIsRefusedAndChangesNothing) {
    MemSystem bench;
    setAddress(bench, "001011");
    bench.selectWrite();
    for (int bit = 0; bit < bench::addressBitCount; ++bit) {
        const MemSystem before = bench;
        const auto refusal = bench.toggleAddressBit(bit);
        ASSERT_TRUE(refusal.has_value()) << "bit " << bit;
        EXPECT_EQ(refusal->kind, RejectionKind::AddressInWritePhase);
        EXPECT_EQ(refusal->message, addressMessage);
        EXPECT_EQ(bench, before);
    }
}

TEST(MemSystemRefusals, DataChangeInReadPhaseIsRefusedAndChangesNothing) {
    MemSystem bench;
    setAddress(bench, "001011");
    for (int bit = 0; bit < bench::dataBitCount; ++bit) {
        const MemSystem before = bench;
        const auto refusal = bench.toggleDataBit(bit);
        ASSERT_TRUE(refusal.has_value()) << "bit " << bit;
        EXPECT_EQ(refusal->kind, RejectionKind::DataInReadPhase);
        EXPECT_EQ(refusal->message, dataMessage);
        EXPECT_EQ(bench, before);
    }
}

TEST(MemSystemPhases, SelectingTheCurrentPhaseDoesNothing) {
    MemSystem bench;
    setAddress(bench, "000001");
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

TEST(MemSystemWrite, EachDataClickStoresTheBusAndSurvivesAnAddressRoundTrip) {
    MemSystem bench;
    bench.selectWrite();
    ASSERT_FALSE(bench.toggleDataBit(7));
    EXPECT_EQ(bench.cell(Chip::Mem1, 0), 0x80) << "the intermediate byte is stored at once";
    ASSERT_FALSE(bench.toggleDataBit(0));
    EXPECT_EQ(bench.cell(Chip::Mem1, 0), 0x81);

    bench.selectRead();
    setAddress(bench, "000011");
    EXPECT_EQ(bench.dataByte(), 0x91);
    setAddress(bench, "000000");
    EXPECT_EQ(bench.dataByte(), 0x81);
}

TEST(MemSystemWrite, OnlyTheSelectedMemoryIsWritten) {
    MemSystem bench;
    setAddress(bench, "110010");
    writeByte(bench, 0x5A);
    bench.selectRead();
    EXPECT_EQ(bench.cell(Chip::Mem2, 0x12), 0x5A);
    EXPECT_EQ(bench.cell(Chip::Mem1, 0x12), 0x00);

    setAddress(bench, "010010");
    EXPECT_EQ(bench.dataByte(), 0x00);
    writeByte(bench, 0xC3);
    EXPECT_EQ(bench.cell(Chip::Mem1, 0x12), 0xC3);
    EXPECT_EQ(bench.cell(Chip::Mem2, 0x12), 0x5A);
}

TEST(MemSystemDeathTest, OutOfRangeIndicesAreContractViolations) {
    SKIP_UNLESS_DEATH_TESTS_RUN();
    MemSystem bench;
    EXPECT_DEATH_IF_SUPPORTED(bench.toggleAddressBit(6), "contract violated");
    EXPECT_DEATH_IF_SUPPORTED(bench.toggleAddressBit(-1), "contract violated");
    EXPECT_DEATH_IF_SUPPORTED(bench.toggleDataBit(8), "contract violated");
    EXPECT_DEATH_IF_SUPPORTED((void)bench.cell(Chip::Mem2, 32), "contract violated");
    EXPECT_DEATH_IF_SUPPORTED((void)bench.addressBit(6), "contract violated");
    EXPECT_DEATH_IF_SUPPORTED((void)bench.dataBit(-1), "contract violated");
}

} // namespace
