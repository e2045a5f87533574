#pragma once

#include "quiz/runreport.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scorm {

// A platform keeps at most this many characters of a response or a pattern,
// counted as JavaScript counts a string's length.
inline constexpr int textLimit = 255;

// "q01" .. "q42": two digits, so that the ids sort in the order of the run.
std::string questionId(int k);

// One judged answer, for cmi.interactions.n.
struct Interaction {
    std::string id;       // "q01".."q42"
    std::string type;     // "fill-in": the box is read; "performance": judged on the bench alone
    std::string response; // student_response: what was typed, the bench state judged, or both
    std::string result;   // "correct" or "wrong"
    std::string time;     // "HH:MM:SS"
    // correct_responses.n.pattern: what the question accepts, in the words
    // of the response; one for each text the question accepts.
    std::vector<std::string> patterns;

    bool operator==(const Interaction&) const = default;
};

// The interaction of `answer`, judged at `secondsOfDay` after midnight. A
// question that judges both the box and the bench has both in its response
// and its patterns, the text first: "01101111; A=010001 D=01101111". Each
// text is cut to textLimit characters, between two characters.
Interaction interaction(const quiz::JudgedAnswer& answer, int secondsOfDay);

// What question k accepts, in the words of a response: the accepted texts
// for a typed answer; for the bench, only the levels and cells its check
// fixes (quiz::benchCondition). Uncut: a record cuts them to textLimit.
std::vector<std::string> correctPatterns(int k);

// The score, for cmi.core.score and cmi.core.lesson_status.
struct Score {
    std::string raw;    // the percentage as the window shows it, with a point: "83.3"
    std::string min;    // "0"
    std::string max;    // "100"
    std::string status; // "completed", or "passed" / "failed" against a mastery score

    bool operator==(const Score&) const = default;
};

// The score of `tenths` tenths of a percent (0..1000) against the platform's
// mastery score (its text; "" or anything but a number when the course sets
// none). Compared digit by digit, so that no rounding turns a pass into a fail.
Score score(int tenths, std::string_view masteryScore);

// Whether a platform's mastery score is a number (a SCORM decimal: an
// optional "-", digits, an optional point and digits, at least one digit).
bool isMasteryScore(std::string_view text);

// The lesson status to set when the session opens on `current`, the status
// the platform holds: "incomplete" in place of "not attempted", else "" for
// leaving it as it is.
std::string statusAtStart(std::string_view current);

// A time of day: "HH:MM:SS", from 0 to 86399 seconds after midnight.
std::string clockTime(int secondsOfDay);

// The length of a session: "HHHH:MM:SS.SS", hours on four digits at least,
// truncated to hundredths; a negative length is 0, and one beyond 9999 hours
// is written as 9999:59:59.99.
std::string sessionTime(std::int64_t milliseconds);

} // namespace scorm
