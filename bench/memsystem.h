#pragma once

#include "bench/celltext.h"

#include <array>
#include <optional>
#include <string>

namespace bench {

// A logic level on a line: always 0 or 1.
using Level = int;

enum class Chip { Mem1, Mem2 };

inline constexpr int addressBitCount = 6;
inline constexpr int dataBitCount = 8;
inline constexpr int cellsPerChip = 32;

enum class RejectionKind {
    AddressInWritePhase, // the address may not change while a write is under way
    DataInReadPhase,     // the data bus is driven by the memory while reading
};

// A click the hardware forbids. `message` is the two-line text of the error
// dialog, lines joined by CR LF. The operation that returns it changed nothing.
struct BenchRejection {
    RejectionKind kind;
    std::string message;
};

// Empty on success.
using BenchResult = std::optional<BenchRejection>;

// Two 32-byte memories on one 6-bit address bus, one 8-bit data bus and one
// R/W line. A5 selects the chip: Mem1's chip select is A5 itself, Mem2's is A5
// through an inverter, both active low. The data bus always equals the
// selected cell: an address change reloads it, a data change in write phase
// stores it.
class MemSystem {
public:
    using Image = std::array<Byte, cellsPerChip>;

    MemSystem();

    // Refused with the address message unless in read phase (R/W = 1).
    BenchResult toggleAddressBit(int bit);
    // Switch phase; a no-op when already in that phase.
    void selectRead();
    void selectWrite();
    // Refused with the data message unless in write phase (R/W = 0).
    BenchResult toggleDataBit(int bit);

    // Recomputes the selected cell from A0..A5 and loads it onto the data bus.
    void adressActualize();
    // Stores the data bus into the selected cell.
    void writeData();

    Level addressBit(int bit) const;
    Level rw() const { return rw_; }
    Level dataBit(int bit) const;
    Level cs1() const { return cs1_; }
    Level cs2() const { return cs2_; }
    int curAddress() const { return curAddress_; }
    Chip curMem() const { return curMem_; }
    Byte cell(Chip chip, int index) const;
    // 0x00..0x3F: 32 * A5 + curAddress.
    int systemAddress() const { return (curMem_ == Chip::Mem2 ? cellsPerChip : 0) + curAddress_; }
    // The data bus as a byte, D7 the high bit.
    Byte dataByte() const;

    static const Image& initialImage(Chip chip);

    // What a run keeps of the bench between two sessions: the levels the
    // learner sets and both memories. The data bus, the chip selects and the
    // selected cell follow from them.
    struct Snapshot {
        std::array<Level, addressBitCount> address{}; // A0..A5
        Level rw = 1;
        Image mem1{};
        Image mem2{};

        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const;
    // The bench a snapshot describes, or nothing when a level in it is not
    // 0 or 1. Every other snapshot is one the clicks reach: any byte can be
    // written into any cell, then any address set and either phase chosen.
    static std::optional<MemSystem> restored(const Snapshot& snapshot);

    bool operator==(const MemSystem&) const = default;

private:
    Image& chipCells(Chip chip) { return chip == Chip::Mem1 ? mem1_ : mem2_; }

    std::array<Level, addressBitCount> a_{};
    Level rw_ = 1;
    std::array<Level, dataBitCount> d_{};
    Image mem1_;
    Image mem2_;
    Level cs1_ = 0;
    Level cs2_ = 1;
    int curAddress_ = 0;
    Chip curMem_ = Chip::Mem1;
};

} // namespace bench
