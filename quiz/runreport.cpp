/*
 * Writes bench conditions and bench readings in the notation of the schematic, and builds the
 * JudgedAnswer handed to a RunReport host. benchState reads from the bench only what a check
 * names. benchCondition takes the values the check fixes. Both go through benchWords, so a record
 * of what was on the bench and of what was accepted use the same form. judgedAnswer joins the
 * typed text to that bench reading.
 */
#include "quiz/runreport.h"

#include "contract/precondition.h"

namespace quiz {

namespace {

// Most significant bit first: bits(11, 6) gives "001011".
std::string bits(int value, int count) {
    std::string out;
    for (int bit = count - 1; bit >= 0; --bit) {
        out += static_cast<char>('0' + ((value >> bit) & 1));
    }
    return out;
}

// The member pointer lets one loop read either bus; bit i of the result is the level of line i,
// the reverse of what bits writes.
int levels(const bench::MemSystem& bench, bench::Level (bench::MemSystem::*level)(int) const,
           int count) {
    int value = 0;
    for (int bit = 0; bit < count; ++bit) {
        value |= (bench.*level)(bit) << bit;
    }
    return value;
}

} // namespace

std::string benchWords(const BenchWords& words) {
    std::string out;
    // Puts ", " only between pieces, never before the first.
    auto part = [&out](const std::string& piece) {
        if (!out.empty()) {
            out += ", ";
        }
        out += piece;
    };
    // A full address takes the place of A5, and the data bus is written only after an address.
    if (words.address) {
        std::string piece = "A=" + bits(*words.address, bench::addressBitCount);
        if (words.data) {
            piece += " D=" + bits(*words.data, bench::dataBitCount);
        }
        part(piece);
    } else if (words.a5) {
        part("A5=" + std::to_string(*words.a5));
    }
    if (words.rw) {
        part("R/W=" + std::to_string(*words.rw));
    }
    for (const auto& [cell, value] : words.cells) {
        constexpr char hex[] = "0123456789ABCDEF";
        std::string piece = cell.chip == bench::Chip::Mem1 ? "Mem1 $" : "Mem2 $";
        // Two hex digits of the chip-local index: 0x03 gives "$03".
        piece += hex[(cell.index >> 4) & 0xF];
        piece += hex[cell.index & 0xF];
        part(piece + "=" + bits(value, 8));
    }
    return out;
}

std::string benchState(const BenchCheck& check, const bench::MemSystem& bench) {
    BenchWords words;
    // Both buses are read whenever the check names the address or A5, even though the check fixes
    // none of the data lines.
    if (check.address || check.a5) {
        words.address = levels(bench, &bench::MemSystem::addressBit, bench::addressBitCount);
        words.data = levels(bench, &bench::MemSystem::dataBit, bench::dataBitCount);
    }
    if (check.rw) {
        words.rw = bench.rw();
    }
    for (const CellCondition& cell : check.cellConditions()) {
        words.cells.emplace_back(cell, bench.cell(cell.chip, cell.index));
    }
    return benchWords(words);
}

std::string benchCondition(const BenchCheck& check) {
    BenchWords words;
    words.address = check.address;
    if (check.a5) {
        words.a5 = *check.a5;
    }
    if (check.rw) {
        words.rw = *check.rw;
    }
    for (const CellCondition& cell : check.cellConditions()) {
        words.cells.emplace_back(cell, cell.value);
    }
    return benchWords(words);
}

JudgedAnswer judgedAnswer(int k, std::string_view typed, bool correct,
                          const bench::MemSystem& bench) {
    EXPECTS(k >= 1 && k <= questionCount);
    const QuestionDef& q = QuestionTable::row(k);
    // A question whose box is not read records no text, since the box may still hold an earlier
    // question's entry.
    const bool isTyped = !q.accepted.empty();
    return {.question = k,
            .typed = isTyped,
            .text = isTyped ? std::string(typed) : std::string(),
            .bench = benchState(q.check, bench),
            .correct = correct};
}

} // namespace quiz
