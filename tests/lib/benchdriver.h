#pragma once

#include "bench/memsystem.h"

#include <gtest/gtest.h>

// Puts the bench into a state the way a learner would, through the clicks of
// the schematic only, whatever state it was in before.
namespace benchdriver {

// Read phase, address bus at `systemAddress` (0x00..0x3F, A5 the high bit).
inline void setAddress(bench::MemSystem& bench, int systemAddress) {
    bench.selectRead();
    for (int bit = 0; bit < bench::addressBitCount; ++bit) {
        if (bench.addressBit(bit) != ((systemAddress >> bit) & 1)) {
            ASSERT_FALSE(bench.toggleAddressBit(bit).has_value());
        }
    }
    ASSERT_EQ(bench.systemAddress(), systemAddress);
}

// Writes `value` into the cell at `systemAddress`, bit by bit; the bench is
// left in write phase on that cell.
inline void writeByte(bench::MemSystem& bench, int systemAddress, bench::Byte value) {
    setAddress(bench, systemAddress);
    bench.selectWrite();
    for (int bit = 0; bit < bench::dataBitCount; ++bit) {
        if (bench.dataBit(bit) != ((value >> bit) & 1)) {
            ASSERT_FALSE(bench.toggleDataBit(bit).has_value());
        }
    }
    ASSERT_EQ(bench.dataByte(), value);
}

} // namespace benchdriver
