/*
 * Builds the text a course gradebook stores for a run: question ids, answer and bench descriptions
 * cut to a platform's character count, a score with its pass, fail or completed status, and clock
 * and session times. The public functions keep no state between calls, so callers may use them in
 * any order. They rest on the helpers above them for two-digit fields, UTF-8 character lengths,
 * bit strings and a digit-by-digit comparison of a score with a mastery mark.
 */
#include "quiz/gradebook.h"

#include "contract/precondition.h"
#include "quiz/formatgeneral.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace quiz::gradebook {

namespace {

constexpr int secondsPerDay = 24 * 60 * 60;

// Two digits, with a leading zero.
void appendTwo(std::string& out, std::int64_t value) {
    // Callers pass 0..99 only: question numbers up to 42, hours of a day, minutes, seconds and
    // hundredths.
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The bytes of the UTF-8 character at `at`: the length its lead byte
// announces, as far as continuation bytes follow; a stray byte alone.
std::size_t characterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t announced = 1;
    // 110xxxxx announces two bytes, 1110xxxx three and 11110xxxx four; any other byte, a lone
    // continuation byte included, counts as one.
    if ((lead & 0xE0) == 0xC0) {
        announced = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        announced = 3;
    } else if ((lead & 0xF8) == 0xF0) {
        announced = 4;
    }
    std::size_t length = 1;
    // A sequence cut short stops at the first byte that is not a continuation: "\xE2\x82A" gives
    // 2, and "A" starts the next character.
    while (length < announced && at + length < text.size() &&
           isContinuation(static_cast<unsigned char>(text[at + length]))) {
        ++length;
    }
    return length;
}

std::string levels(const bench::MemSystem& bench,
                   bench::Level (bench::MemSystem::*level)(int) const, int count) {
    std::string out;
    // Highest bit first, as the schematic reads; the member pointer picks address or data bits.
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

// Whether a score of `tenths` tenths of a percent reaches `mastery`, a valid
// mastery score: compared digit by digit, so that no rounding of either
// number can turn a pass into a fail.
bool reaches(int tenths, std::string_view mastery) {
    // A valid mastery score is never empty, since "-" alone or "." fails isMasteryScore, so
    // front() has a character.
    if (mastery.front() == '-') {
        return true; // no score is below a negative mark
    }
    const std::size_t point = mastery.find('.');
    const std::string_view whole = mastery.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : mastery.substr(point + 1);
    std::int64_t markWhole = 0;
    for (const char digit : whole) {
        markWhole = markWhole * 10 + (digit - '0'); // at most ten digits: no overflow
    }
    // With 833 tenths the score is 83 and 3; against "83.35" the whole and tenth match and the '5'
    // puts the mark above (fail), while "83.30" passes.
    const int scoreWhole = tenths / 10;
    if (markWhole != scoreWhole) {
        return markWhole < scoreWhole;
    }
    const int markTenth = fraction.empty() ? 0 : fraction.front() - '0';
    const int scoreTenth = tenths % 10;
    if (markTenth != scoreTenth) {
        return markTenth < scoreTenth;
    }
    // Equal to the tenth: any further digit but 0 puts the mark above.
    return fraction.size() <= 1 || fraction.find_first_not_of('0', 1) == std::string_view::npos;
}

} // namespace

std::string questionId(int k) {
    EXPECTS(k >= 1 && k <= questionCount);
    std::string id = "q";
    appendTwo(id, k);
    return id;
}

std::string cutResponse(std::string_view text) {
    int units = 0;
    std::size_t kept = 0;
    while (kept < text.size()) {
        const std::size_t length = characterLength(text, kept);
        // Four bytes of UTF-8 are one character beyond the BMP: two UTF-16 units.
        const int weight = length == 4 ? 2 : 1;
        // Stops at the first character that would cross the limit: an emoji at 254 units needs 256
        // and is dropped whole, not split.
        if (units + weight > responseLimit) {
            break;
        }
        units += weight;
        kept += length;
    }
    return std::string(text.substr(0, kept));
}

std::string benchResponse(const BenchCheck& check, const bench::MemSystem& bench) {
    std::string out;
    auto part = [&out](const std::string& text) {
        if (!out.empty()) {
            out += ", ";
        }
        out += text;
    };
    // Either flag writes the address and the data levels together, as one part.
    if (check.address || check.a5) {
        part("A=" + levels(bench, &bench::MemSystem::addressBit, bench::addressBitCount) +
             " D=" + levels(bench, &bench::MemSystem::dataBit, bench::dataBitCount));
    }
    if (check.rw) {
        part("R/W=" + std::to_string(bench.rw()));
    }
    for (const CellCondition& cell : check.cellConditions()) {
        constexpr char hex[] = "0123456789ABCDEF";
        std::string text = cell.chip == bench::Chip::Mem1 ? "Mem1 $" : "Mem2 $";
        // Two hex digits of the cell index, upper-case, high nibble first.
        text += hex[(cell.index >> 4) & 0xF];
        text += hex[cell.index & 0xF];
        part(text + "=" + byteText(bench.cell(cell.chip, cell.index)));
    }
    return out;
}

AnswerRecord answerRecord(int k, std::string_view typed, bool correct,
                          const bench::MemSystem& bench) {
    const QuestionDef& q = QuestionTable::row(k);
    // A question with accepted answers reads the box; all others are described from the bench.
    const bool isTyped = !q.accepted.empty();
    return {.id = questionId(k),
            .type = isTyped ? "fill-in" : "performance",
            .response = isTyped ? cutResponse(typed) : cutResponse(benchResponse(q.check, bench)),
            .result = correct ? "correct" : "wrong"};
}

ScoreRecord scoreRecord(int tenths, std::string_view masteryScore) {
    EXPECTS(tenths >= 0 && tenths <= 1000);
    std::string status = "completed";
    // An empty or non-numeric mastery score leaves the status "completed".
    if (isMasteryScore(masteryScore)) {
        status = reaches(tenths, masteryScore) ? "passed" : "failed";
    }
    // The raw score always uses a point, whatever the user's separator: 833 gives "83.3", 1000
    // gives "100".
    return {.raw = formatGeneral(tenths / 10.0, "."),
            .min = "0",
            .max = "100",
            .status = std::move(status)};
}

bool isMasteryScore(std::string_view text) {
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    return !(whole.empty() && fraction.empty()) && whole.size() <= 10 &&
           std::all_of(whole.begin(), whole.end(), isDigit) &&
           std::all_of(fraction.begin(), fraction.end(), isDigit);
}

std::string statusAtStart(std::string_view current) {
    // Any other current status gives "", which leaves the platform's status as it is.
    return current == "not attempted" ? "incomplete" : "";
}

std::string clockTime(int secondsOfDay) {
    EXPECTS(secondsOfDay >= 0 && secondsOfDay < secondsPerDay);
    std::string out;
    appendTwo(out, secondsOfDay / 3600);
    out += ':';
    appendTwo(out, secondsOfDay / 60 % 60);
    out += ':';
    appendTwo(out, secondsOfDay % 60);
    return out;
}

std::string sessionTime(std::int64_t milliseconds) {
    constexpr std::int64_t maxHours = 9999;
    constexpr std::int64_t maxHundredths = (maxHours * 3600 + 59 * 60 + 59) * 100 + 99;
    // Division truncates to hundredths: 3,723,456 ms gives 372,345 hundredths, 3,723 seconds, and
    // "0001:02:03.45".
    const std::int64_t hundredths = std::clamp<std::int64_t>(milliseconds / 10, 0, maxHundredths);
    const std::int64_t seconds = hundredths / 100;
    std::string out = std::to_string(seconds / 3600);
    // Pads the hours to four digits; the clamp keeps them at most 9999, so min only guards the
    // subtraction.
    out.insert(0, 4 - std::min<std::size_t>(4, out.size()), '0');
    out += ':';
    appendTwo(out, seconds / 60 % 60);
    out += ':';
    appendTwo(out, seconds % 60);
    out += '.';
    appendTwo(out, hundredths % 100);
    return out;
}

} // namespace quiz::gradebook
