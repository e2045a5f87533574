#include "quiz/runreport.h"

#include "contract/precondition.h"

namespace quiz {

namespace {

std::string levels(const bench::MemSystem& bench,
                   bench::Level (bench::MemSystem::*level)(int) const, int count) {
    std::string out;
    for (int bit = count - 1; bit >= 0; --bit) {
        out += static_cast<char>('0' + (bench.*level)(bit));
    }
    return out;
}

std::string byteText(bench::Byte value) {
    std::string out;
    for (int bit = 7; bit >= 0; --bit) {
        out += static_cast<char>('0' + ((value >> bit) & 1));
    }
    return out;
}

} // namespace

std::string benchState(const BenchCheck& check, const bench::MemSystem& bench) {
    std::string out;
    auto part = [&out](const std::string& piece) {
        if (!out.empty()) {
            out += ", ";
        }
        out += piece;
    };
    if (check.address || check.a5) {
        part("A=" + levels(bench, &bench::MemSystem::addressBit, bench::addressBitCount) +
             " D=" + levels(bench, &bench::MemSystem::dataBit, bench::dataBitCount));
    }
    if (check.rw) {
        part("R/W=" + std::to_string(bench.rw()));
    }
    for (const CellCondition& cell : check.cellConditions()) {
        constexpr char hex[] = "0123456789ABCDEF";
        std::string piece = cell.chip == bench::Chip::Mem1 ? "Mem1 $" : "Mem2 $";
        piece += hex[(cell.index >> 4) & 0xF];
        piece += hex[cell.index & 0xF];
        part(piece + "=" + byteText(bench.cell(cell.chip, cell.index)));
    }
    return out;
}

JudgedAnswer judgedAnswer(int k, std::string_view typed, bool correct,
                          const bench::MemSystem& bench) {
    EXPECTS(k >= 1 && k <= questionCount);
    const QuestionDef& q = QuestionTable::row(k);
    const bool isTyped = !q.accepted.empty();
    return {.question = k,
            .typed = isTyped,
            .text = isTyped ? std::string(typed) : std::string(),
            .bench = benchState(q.check, bench),
            .correct = correct};
}

} // namespace quiz
