/*
 * Turns a run's facts into SCORM data-model values: interaction ids and types, responses,
 * correct-response patterns, score and status, clock times and session time. Every response and
 * pattern is cut to textLimit UTF-16 units. The score is compared with the mastery score as
 * decimal text, digit by digit, without converting that text to a number.
 */
#include "scorm/datamodel.h"

#include "contract/precondition.h"
#include "quiz/formatgeneral.h"
#include "quiz/questiontable.h"
#include "text/utf8.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace scorm {

namespace {

constexpr int secondsPerDay = 24 * 60 * 60;

// Two digits, with a leading zero.
void appendTwo(std::string& out, std::int64_t value) {
    // The value must be 0..99: 7 gives "07".
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string cut(std::string_view text) {
    return text::cutToUtf16(text, static_cast<std::size_t>(textLimit));
}

// A typed text and a bench state in one response or pattern, the text first.
std::string both(std::string_view typed, std::string_view bench) {
    // Without a bench state the typed text stands alone. Otherwise the two are joined, as in "3C;
    // A=001100".
    if (bench.empty()) {
        return std::string(typed);
    }
    return std::string(typed) + "; " + std::string(bench);
}

// Whether a score of `tenths` tenths of a percent reaches `mastery`, a valid
// mastery score, compared digit by digit.
bool reaches(int tenths, std::string_view mastery) {
    // The mastery text must already have passed isMasteryScore, so it is not empty.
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
    // Whole parts decide first. Then the tenth decides: 755 tenths against "75.5" is equal, while
    // "75.51" is above it because of its non-zero later digit.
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

// Each pattern is cut the same way as the response.
std::vector<std::string> cutPatterns(int k) {
    std::vector<std::string> out = correctPatterns(k);
    for (std::string& pattern : out) {
        pattern = cut(pattern);
    }
    return out;
}

} // namespace

// Two digits, so question 7 gives "q07".
std::string questionId(int k) {
    EXPECTS(k >= 1 && k <= quiz::questionCount);
    std::string id = "q";
    appendTwo(id, k);
    return id;
}

// A question that reads the box is fill-in, with the text and the bench state. Any other is
// performance, with the bench state only.
Interaction interaction(const quiz::JudgedAnswer& answer, int secondsOfDay) {
    return {.id = questionId(answer.question),
            .type = answer.typed ? "fill-in" : "performance",
            .response = cut(answer.typed ? both(answer.text, answer.bench) : answer.bench),
            .result = answer.correct ? "correct" : "wrong",
            .time = clockTime(secondsOfDay),
            .patterns = cutPatterns(answer.question)};
}

std::vector<std::string> correctPatterns(int k) {
    const quiz::QuestionDef& q = quiz::QuestionTable::row(k);
    const std::string bench = quiz::benchCondition(q.check);
    std::vector<std::string> out;
    for (const std::string_view accepted : q.accepted.list()) {
        out.push_back(both(accepted, bench));
    }
    // A question with no accepted text has the bench condition as its only pattern.
    if (out.empty()) {
        out.push_back(bench);
    }
    return out;
}

// Without a valid mastery score (an empty one, for example) the status stays "completed".
Score score(int tenths, std::string_view masteryScore) {
    EXPECTS(tenths >= 0 && tenths <= 1000);
    std::string status = "completed";
    if (isMasteryScore(masteryScore)) {
        status = reaches(tenths, masteryScore) ? "passed" : "failed";
    }
    return {.raw = quiz::formatGeneral(tenths / 10.0, "."),
            .min = "0",
            .max = "100",
            .status = std::move(status)};
}

// An optional minus, at most ten whole digits and an optional fraction of digits. Text with no
// digit on either side of the point, such as "." or "-", is refused.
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

// Only "not attempted" maps to "incomplete"; any other current status gives "".
std::string statusAtStart(std::string_view current) {
    return current == "not attempted" ? "incomplete" : "";
}

// 3725 gives "01:02:05".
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

// Milliseconds are truncated to hundredths and clamped to the range 0 to 9999:59:59.99. For
// example, 3725010 ms is 372501 hundredths and 3725 seconds, which gives "0001:02:05.01".
std::string sessionTime(std::int64_t milliseconds) {
    constexpr std::int64_t maxHours = 9999;
    constexpr std::int64_t maxHundredths = (maxHours * 3600 + 59 * 60 + 59) * 100 + 99;
    const std::int64_t hundredths = std::clamp<std::int64_t>(milliseconds / 10, 0, maxHundredths);
    const std::int64_t seconds = hundredths / 100;
    std::string out = std::to_string(seconds / 3600);
    // Pads the hours to four digits; min keeps the pad count from going below zero.
    out.insert(0, 4 - std::min<std::size_t>(4, out.size()), '0');
    out += ':';
    appendTwo(out, seconds / 60 % 60);
    out += ':';
    appendTwo(out, seconds % 60);
    out += '.';
    appendTwo(out, hundredths % 100);
    return out;
}

} // namespace scorm
