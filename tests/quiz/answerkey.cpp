#include "answerkey.h"

#include "answers.h"
#include "benchdriver.h"

#include "quiz/questiontable.h"

#include <gtest/gtest.h>

namespace answerkey {

namespace {

using answers::Answer;
using answers::Phase;
using bench::Byte;
using bench::MemSystem;
using benchdriver::setAddress;
using benchdriver::writeByte;

constexpr int mem2Base = bench::cellsPerChip; // system address of Mem2 $00

// The answer's steps on a bench, in the order a learner takes them.
void reach(const Answer& a, MemSystem& b) {
    for (const int address : a.writeAddresses) {
        writeByte(b, address, a.writeValue);
    }
    if (a.address) {
        setAddress(b, *a.address);
    }
    if (a.a5) {
        setAddress(b, (b.systemAddress() % mem2Base) + *a.a5 * mem2Base);
    }
    if (a.phase == Phase::Read) {
        b.selectRead();
    } else if (a.phase == Phase::Write) {
        b.selectWrite();
    }
}

// The answer with one step wrong. Each matters: the wrong phase; each single
// wrong address line; the wrong level of A5; each written cell one bit off;
// the right byte in the other memory; nothing written where a start byte
// differs from the one asked for.
std::vector<BenchSetup> missesOf(const Answer& a) {
    std::vector<BenchSetup> misses;
    const auto missing = [&misses](Answer wrong) {
        misses.push_back([wrong](MemSystem& b) { reach(wrong, b); });
    };
    if (a.phase) {
        Answer wrong = a;
        wrong.phase = *a.phase == Phase::Read ? Phase::Write : Phase::Read;
        missing(wrong);
    }
    for (int bit = 0; a.address && bit < bench::addressBitCount; ++bit) {
        Answer wrong = a;
        *wrong.address ^= 1 << bit;
        missing(wrong);
    }
    if (a.a5) {
        Answer wrong = a;
        *wrong.a5 ^= 1;
        missing(wrong);
    }
    for (std::size_t cell = 0; cell < a.writeAddresses.size(); ++cell) {
        misses.push_back([a, cell](MemSystem& b) {
            for (std::size_t i = 0; i < a.writeAddresses.size(); ++i) {
                writeByte(b, a.writeAddresses[i],
                          i == cell ? static_cast<Byte>(a.writeValue ^ 1) : a.writeValue);
            }
        });
    }
    if (a.writeAddresses.size() == 1) {
        Answer wrong = a;
        wrong.writeAddresses.front() ^= mem2Base;
        missing(wrong);
    }
    const MemSystem start;
    for (const int address : a.writeAddresses) {
        const bench::Chip chip = address < mem2Base ? bench::Chip::Mem1 : bench::Chip::Mem2;
        if (start.cell(chip, address % mem2Base) != a.writeValue) {
            misses.push_back([](MemSystem&) {});
            break;
        }
    }
    return misses;
}

std::vector<Key> makeKeys() {
    std::vector<Key> keys;
    for (int k = 1; k <= quiz::questionCount; ++k) {
        const Answer& a = answers::answer(k);
        keys.push_back({k, a.text.value_or(""), a.text.has_value(),
                        [a](MemSystem& b) { reach(a, b); }, missesOf(a)});
    }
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
