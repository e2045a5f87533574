#include "answerkey.h"

#include "benchdriver.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace answerkey {

namespace {

using bench::Byte;
using bench::Chip;
using bench::MemSystem;
using benchdriver::setAddress;
using benchdriver::writeByte;

constexpr int mem2Base = bench::cellsPerChip; // system address of Mem2 $00

void setA5(MemSystem& bench, bench::Level level) {
    setAddress(bench, (bench.systemAddress() % mem2Base) + level * mem2Base);
}

// The only cell of the initial images that holds `value`.
int addressHolding(Byte value) {
    int found = -1;
    int hits = 0;
    for (const Chip chip : {Chip::Mem1, Chip::Mem2}) {
        for (int i = 0; i < bench::cellsPerChip; ++i) {
            if (MemSystem::initialImage(chip)[static_cast<std::size_t>(i)] == value) {
                found = i + (chip == Chip::Mem2 ? mem2Base : 0);
                ++hits;
            }
        }
    }
    EXPECT_EQ(hits, 1) << "byte " << int{value} << " is not in exactly one cell";
    return found;
}

// Every one of the six address lines matters: each single wrong line is a miss.
std::vector<BenchSetup> addressMisses(int address) {
    std::vector<BenchSetup> misses;
    for (int bit = 0; bit < bench::addressBitCount; ++bit) {
        misses.push_back([=](MemSystem& b) { setAddress(b, address ^ (1 << bit)); });
    }
    return misses;
}

Key typed(int k, std::string text) {
    return {k, std::move(text), true, [](MemSystem&) {}, {}};
}

Key typedAtAddress(int k, std::string text, int address) {
    return {k, std::move(text), true, [=](MemSystem& b) { setAddress(b, address); },
            addressMisses(address)};
}

Key showAddress(int k, int address) {
    return {k, {}, false, [=](MemSystem& b) { setAddress(b, address); }, addressMisses(address)};
}

// Writes `value` at each of `addresses`; a miss leaves one of them one bit off.
Key write(int k, std::vector<int> addresses, Byte value) {
    Key key{k,
            {},
            false,
            [=](MemSystem& b) {
                for (const int a : addresses) {
                    writeByte(b, a, value);
                }
            },
            {}};
    for (std::size_t wrong = 0; wrong < addresses.size(); ++wrong) {
        key.misses.push_back([=](MemSystem& b) {
            for (std::size_t i = 0; i < addresses.size(); ++i) {
                writeByte(b, addresses[i], i == wrong ? static_cast<Byte>(value ^ 1) : value);
            }
        });
    }
    // The right byte in the other memory, at the same A0..A4.
    if (addresses.size() == 1) {
        key.misses.push_back(
            [=](MemSystem& b) { writeByte(b, addresses.front() ^ mem2Base, value); });
    }
    return key;
}

std::vector<Key> makeKeys() {
    std::vector<Key> keys{
        typed(1, "5"), // Mem1 has 32 cells: 5 address bits
        typed(2, "8"),
        typed(3, "32"),
        typed(4, "256"), // 32 x 8
        typed(5, "8"),
        typed(6, "5"),
        typed(7, "256"),
        typed(8, "6"), // A0..A5
        typed(9, "64"),
        typed(10, "3F"), // 63
        typed(11, "63"),
        typedAtAddress(12, "01101111", 0b001011), // Mem1 $0B holds $6F
        typedAtAddress(13, "$3C", 0b001100),      // Mem1 $0C holds $3C
        typedAtAddress(14, "255", 0b100101),      // Mem2 $05 holds $FF
        showAddress(15, 0b010001),
        showAddress(16, 11),
        showAddress(17, 15),
        showAddress(18, 16),
        typedAtAddress(19, "1", 0x00),
        typedAtAddress(20, "1", 0x1F),
        typedAtAddress(21, "2", 0x20),
        typedAtAddress(22, "2", 0x3F),
        typed(23, "0"),
        typed(24, "31"),
        typed(25, "32"),
        typed(26, "63"),
        // Mem1's chip select is A5 itself, active low; the other lines do not matter.
        {27, "A5", true, [](MemSystem& b) { setA5(b, 0); }, {[](MemSystem& b) {
             setA5(b, 1);
         }}},
        {28, "A5", true, [](MemSystem& b) { setA5(b, 1); }, {[](MemSystem& b) {
             setA5(b, 0);
         }}},
        showAddress(29, addressHolding(0b01110100)),
        showAddress(30, addressHolding(85)),
        showAddress(31, addressHolding(0xFF)),
        typed(32, "0"),
        {33, {}, false, [](MemSystem& b) { b.selectWrite(); }, {[](MemSystem& b) {
             b.selectRead();
         }}},
        write(34, {0b010010}, 0b01010101),
        showAddress(35, 0x13), // plus back in read phase, see below
        write(36, {0x23}, 0b11110000),
        write(37, {0x00}, 0xFF),
        write(38, {0x1F}, 0xFF),
        write(39, {0x20}, 0xFF),
        write(40, {0x3F}, 0xFF),
        write(41, {mem2Base + 0x05}, 0x00),
        write(42, {0x1E, 0x1F, 0x20, 0x21, 0x22}, 0x55),
    };
    // Reading means the R/W line is back at 1: right address, still writing, is wrong.
    Key& read = keys[35 - 1];
    read.misses.insert(read.misses.begin(), [](MemSystem& b) {
        setAddress(b, 0x13);
        b.selectWrite();
    });
    // Mem2 $05 starts at $FF, so an untouched bench misses question 41.
    keys[41 - 1].misses.push_back([](MemSystem&) {});
    return keys;
}

} // namespace

const Key& key(int k) {
    static const std::vector<Key> keys = makeKeys();
    const Key& found = keys.at(static_cast<std::size_t>(k - 1));
    EXPECT_EQ(found.k, k);
    return found;
}

void answer(int k, bool good, bench::MemSystem& bench, std::string& answerBox) {
    const Key& key = answerkey::key(k);
    if (good) {
        key.reach(bench);
        if (key.typed) {
            answerBox = key.text;
        }
    } else if (key.typed) {
        // The bench is right; only the text is wrong.
        key.reach(bench);
        answerBox = "?" + key.text;
    } else {
        key.misses.front()(bench);
    }
}

} // namespace answerkey
