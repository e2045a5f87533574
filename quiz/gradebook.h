#pragma once

#include "bench/memsystem.h"
#include "quiz/questiontable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quiz {

// What the gradebook of a course learns of a run, when the program runs
// inside a learning platform: one record for each judged answer, and the
// score after the result. Values are written in the words and formats of the
// SCORM 1.2 data model, which every platform that hosts such a package reads;
// a front end without a platform drops them.

// One judged answer, for cmi.interactions.n.
struct AnswerRecord {
    std::string id;       // "q01".."q42"
    std::string type;     // "fill-in": a typed answer; "performance": judged on the bench
    std::string response; // what was typed, or the bench state judged; at most 255 characters
    std::string result;   // "correct" or "wrong"

    bool operator==(const AnswerRecord&) const = default;
};

// The score, for cmi.core.score and cmi.core.lesson_status; always written in
// this order, the score before the status.
struct ScoreRecord {
    std::string raw;    // the percentage as the window shows it, with a point: "83.3"
    std::string min;    // "0"
    std::string max;    // "100"
    std::string status; // "completed", or "passed" / "failed" against a mastery score

    bool operator==(const ScoreRecord&) const = default;
};

// Where the questionnaire sends its records.
class Gradebook {
public:
    virtual ~Gradebook() = default;
    virtual void recordAnswer(const AnswerRecord& record) = 0;
    virtual void recordScore(const ScoreRecord& record) = 0;
};

namespace gradebook {

// A platform keeps at most this many characters of a response.
inline constexpr int responseLimit = 255;

// "q01" .. "q42": two digits, so that the ids sort in the order of the run.
std::string questionId(int k);

// The longest start of `text` (UTF-8) that a platform keeps whole: at most 255
// characters as a platform counts them (JavaScript string length, in which a
// character beyond the Basic Multilingual Plane, such as an emoji, counts
// two), cut between two characters, never inside one. A malformed byte counts
// as one character.
std::string cutResponse(std::string_view text);

// The state of the bench that `check` judges, as a learner reads it on the
// schematic: "A=001011 D=01101111" (A5 and D7 first) for an address, "R/W=0"
// for the phase, "Mem2 $03=11110000" for each cell, joined by ", ".
std::string benchResponse(const BenchCheck& check, const bench::MemSystem& bench);

// The record of question k judged `correct`, `typed` being the answer box
// before the question upper-cases it. A question whose box is read is a typed
// answer, even where the bench must hold too; the others are judged on the
// bench alone.
AnswerRecord answerRecord(int k, std::string_view typed, bool correct,
                          const bench::MemSystem& bench);

// The record of a score of `tenths` tenths of a percent (0..1000) against the
// platform's mastery score (its text; "" when the course sets none).
ScoreRecord scoreRecord(int tenths, std::string_view masteryScore);

// Whether a platform's mastery score is a number (a SCORM decimal: an optional
// "-", digits, an optional point and digits, at least one digit in all).
bool isMasteryScore(std::string_view text);

// The lesson status to set when the session opens on `current`, the status
// the platform holds: "incomplete" in place of "not attempted", else "" for
// leaving it as it is.
std::string statusAtStart(std::string_view current);

// A time of day, for an answer's time: "HH:MM:SS", from 0 to 86399 seconds
// after midnight.
std::string clockTime(int secondsOfDay);

// The length of a session: "HHHH:MM:SS.SS", hours on four digits at least,
// truncated to hundredths; a negative length is 0, and one beyond 9999 hours
// is written as 9999:59:59.99.
std::string sessionTime(std::int64_t milliseconds);

// cmi.core.exit at the end of a session: "", a normal exit. The program keeps
// nothing between two sessions, so the next one starts a new attempt at
// question 1 rather than resuming this one.
inline constexpr std::string_view exitAtEnd = "";

} // namespace gradebook

} // namespace quiz
