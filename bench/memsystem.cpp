/*
 * Simulates the two-memory bench of memsystem.h: address clicks are accepted only in read phase
 * and reload the data bus from the newly selected cell, and data clicks only in write phase, where
 * they store the bus into that cell at once. adressActualize and writeData are the two steps that
 * keep the bus and the selected cell equal. A refused click returns a BenchRejection before any
 * level changes. Snapshot and restored save and rebuild the bench, deriving chip selects, selected
 * cell and data bus again from A0..A5, R/W and both memories.
 */
#include "bench/memsystem.h"

#include "contract/precondition.h"

#include <algorithm>

namespace bench {

namespace {

// The address message writes its apostrophes as grave accents ("L`adresse",
// "d`une", "d`écriture"), on purpose: it is shown exactly as written here.
// Do not turn them into apostrophes.
constexpr const char* addressMessage =
    "Opération non autorisée :\r\n"
    "L`adresse ne doit pas changer au cours d`une phase d`écriture !";
constexpr const char* dataMessage = "Opération non autorisée :\r\n"
                                    "Le bus de données ne peut être modifié en phase de lecture !";

constexpr MemSystem::Image mem1Image{0x00, 0xA1, 0x81, 0x91, 0x95, 0x15, 0x69, 0xCF,
                                     0x74, 0xAA, 0x54, 0x6F, 0x3C, 0xFE, 0x00, 0x55};
// Only the first six cells are given; aggregate initialisation sets the other 26 cells to zero.
constexpr MemSystem::Image mem2Image{0x00, 0x00, 0x00, 0x00, 0x00, 0xFF};

BenchRejection reject(RejectionKind kind) {
    // Any kind other than AddressInWritePhase gets the data-bus message.
    return {kind, kind == RejectionKind::AddressInWritePhase ? addressMessage : dataMessage};
}

} // namespace

const MemSystem::Image& MemSystem::initialImage(Chip chip) {
    return chip == Chip::Mem1 ? mem1Image : mem2Image;
}

// A0..A5 start at 0, so this loads Mem1's cell 0 onto the data bus.
MemSystem::MemSystem() : mem1_(mem1Image), mem2_(mem2Image) {
    adressActualize();
}

BenchResult MemSystem::toggleAddressBit(int bit) {
    EXPECTS(bit >= 0 && bit < addressBitCount);
    // Returning before any assignment keeps a refused click from changing the bench.
    if (rw_ != 1) {
        return reject(RejectionKind::AddressInWritePhase);
    }
    a_[bit] = 1 - a_[bit];
    // A5 also drives both chip selects, Mem2's through the inverter: A5 going 0 to 1 gives cs1 =
    // 1, cs2 = 0 and, in adressActualize, Mem2 as the selected chip.
    if (bit == 5) {
        cs1_ = a_[5];
        cs2_ = 1 - a_[5];
    }
    adressActualize();
    return std::nullopt;
}

void MemSystem::selectRead() {
    rw_ = 1;
}

void MemSystem::selectWrite() {
    rw_ = 0;
}

BenchResult MemSystem::toggleDataBit(int bit) {
    EXPECTS(bit >= 0 && bit < dataBitCount);
    if (rw_ != 0) {
        return reject(RejectionKind::DataInReadPhase);
    }
    d_[bit] = 1 - d_[bit];
    // Storing at once keeps the selected cell equal to the bus after every accepted data click.
    writeData();
    return std::nullopt;
}

void MemSystem::adressActualize() {
    // A0..A4 weigh 1, 2, 4, 8 and 16, so A0 = 1 and A2 = 1 give cell 5; with levels 0 or 1 the
    // result stays within 0..31, as cell() requires.
    curAddress_ = a_[0] + 2 * a_[1] + 4 * a_[2] + 8 * a_[3] + 16 * a_[4];
    curMem_ = a_[5] != 0 ? Chip::Mem2 : Chip::Mem1;
    const Byte selected = cell(curMem_, curAddress_);
    for (int bit = 0; bit < dataBitCount; ++bit) {
        d_[bit] = (selected >> bit) & 1;
    }
}

void MemSystem::writeData() {
    // chipCells returns a reference, so this assignment changes the memory itself.
    chipCells(curMem_)[curAddress_] = dataByte();
}

Level MemSystem::addressBit(int bit) const {
    EXPECTS(bit >= 0 && bit < addressBitCount);
    return a_[bit];
}

Level MemSystem::dataBit(int bit) const {
    EXPECTS(bit >= 0 && bit < dataBitCount);
    return d_[bit];
}

Byte MemSystem::cell(Chip chip, int index) const {
    EXPECTS(index >= 0 && index < cellsPerChip);
    return (chip == Chip::Mem1 ? mem1_ : mem2_)[index];
}

Byte MemSystem::dataByte() const {
    int value = 0;
    for (int bit = 0; bit < dataBitCount; ++bit) {
        // D0 = 1 and D3 = 1 with all other bits 0 give 1 + 8 = 9.
        value |= d_[bit] << bit;
    }
    return static_cast<Byte>(value);
}

MemSystem::Snapshot MemSystem::snapshot() const {
    return {a_, rw_, mem1_, mem2_};
}

std::optional<MemSystem> MemSystem::restored(const Snapshot& snapshot) {
    const auto isLevel = [](Level level) {
        return level == 0 || level == 1;
    };
    // A level other than 0 or 1 would break the 1 - level arithmetic and the address range: a 2 on
    // A4 gives address 32, which cell() stops on.
    if (!std::all_of(snapshot.address.begin(), snapshot.address.end(), isLevel) ||
        !isLevel(snapshot.rw)) {
        return std::nullopt;
    }
    // Starts from a constructed bench so that every member not saved in the snapshot has a valid
    // value before the saved ones overwrite it.
    MemSystem bench;
    bench.a_ = snapshot.address;
    bench.rw_ = snapshot.rw;
    bench.mem1_ = snapshot.mem1;
    bench.mem2_ = snapshot.mem2;
    // Chip selects follow A5 as in toggleAddressBit.
    bench.cs1_ = bench.a_[5];
    bench.cs2_ = 1 - bench.a_[5];
    bench.adressActualize(); // the data bus from the selected cell
    return bench;
}

} // namespace bench
