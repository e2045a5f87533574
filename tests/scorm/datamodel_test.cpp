// The words a platform's gradebook reads: an answer's interaction and what
// its question accepts, the score against any mastery score, the times of a
// session and the status a session opens on.
#include "scorm/datamodel.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Each answer becomes one interaction record: fill-in when a box text was judged, performance when
// only the bench was, the response joining text and bench with "; ", and the accepted patterns
// taken from the question rather than from what was answered.
TEST(ScormWords, Interaction) {
    const struct Case {
        quiz::JudgedAnswer answer;
        const char* type;
        std::string response;
        std::vector<std::string> patterns;
    } cases[] = {
        {{1, true, "?5", "", false}, "fill-in", "?5", {"5"}},
        // Two accepted texts, as the table writes them.
        {{10, true, "$3f", "", true}, "fill-in", "$3f", {"3F", "$3F"}},
        // The box and the bench both judged: both, the text first.
        {{12, true, "01101111", "A=001010 D=00000001", false},
         "fill-in",
         "01101111; A=001010 D=00000001",
         {"01101111; A=001011"}},
        {{13, true, "3c", "A=001100 D=00111100", true},
         "fill-in",
         "3c; A=001100 D=00111100",
         {"$3C; A=001100", "3C; A=001100"}},
        // The bench alone: only what the check fixes.
        {{15, false, "", "A=010001 D=00000000", true},
         "performance",
         "A=010001 D=00000000",
         {"A=010001"}},
        {{27, true, "A5", "A=000000 D=00000000", true},
         "fill-in",
         "A5; A=000000 D=00000000",
         {"A5; A5=0"}},
        {{33, false, "", "R/W=0", true}, "performance", "R/W=0", {"R/W=0"}},
        {{36, false, "", "Mem2 $03=11110000", true},
         "performance",
         "Mem2 $03=11110000",
         {"Mem2 $03=11110000"}},
        {{42, false, "", "Mem1 $1E=01010100", false},
         "performance",
         "Mem1 $1E=01010100",
         {"Mem1 $1E=01010101, Mem1 $1F=01010101, Mem2 $00=01010101, Mem2 $01=01010101, "
          "Mem2 $02=01010101"}},
        // Cut to 255 characters as JavaScript counts them: an emoji is two.
        {{1, true, std::string(253, 'x') + "😀y", "", false},
         "fill-in",
         std::string(253, 'x') + "😀",
         {"5"}},
        {{1, true, std::string(254, 'x') + "😀", "", false},
         "fill-in",
         std::string(254, 'x'),
         {"5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("question " + std::to_string(c.answer.question));
        // The clock time is 9 * 3600 + 5 * 60 + 7 = 32707 seconds, written back as 09:05:07.
        const scorm::Interaction i = scorm::interaction(c.answer, 9 * 3600 + 5 * 60 + 7);
        EXPECT_EQ(i.id, scorm::questionId(c.answer.question));
        EXPECT_EQ(i.type, c.type);
        // The response is cut to 255 UTF-16 units: 253 x's and an emoji fill exactly 255 and drop
        // the y, while 254 x's leave no room for both units of the emoji, so it goes whole.
        EXPECT_EQ(i.response, c.response);
        EXPECT_EQ(i.result, c.answer.correct ? "correct" : "wrong");
        EXPECT_EQ(i.time, "09:05:07");
        // Patterns follow the question number only: question 1 answered ?5 still accepts 5, and
        // question 12's pattern fixes A=001011 though the bench read A=001010.
        EXPECT_EQ(i.patterns, c.patterns);
    }
}

// Two digits, zero-padded, so q09 sorts before q42 as text.
TEST(ScormWords, QuestionIdsSortInTheOrderOfTheRun) {
    EXPECT_EQ(scorm::questionId(1), "q01");
    EXPECT_EQ(scorm::questionId(9), "q09");
    EXPECT_EQ(scorm::questionId(42), "q42");
}

// Every question's patterns, before any cut, are texts a platform keeps
// whole: a record's cut never changes what a question accepts.
TEST(ScormWords, EveryQuestionHasAPatternWithinTheLimit) {
    // Checks each of the 42 questions: at least one pattern, none empty, and cutting to textLimit
    // leaves every one unchanged.
    for (int k = 1; k <= quiz::questionCount; ++k) {
        const std::vector<std::string> patterns = scorm::correctPatterns(k);
        ASSERT_FALSE(patterns.empty()) << k;
        for (const std::string& p : patterns) {
            EXPECT_FALSE(p.empty()) << k;
            EXPECT_EQ(text::cutToUtf16(p, scorm::textLimit), p) << k;
        }
    }
}

// The raw score is the tenths over ten with no trailing zero, 833 as 83.3 and 810 as 81; a mastery
// text that reads as a number gives passed when raw reaches it and failed below it, and anything
// else leaves completed.
TEST(ScormWords, ScoreAgainstTheMasteryScore) {
    const struct Case {
        int tenths;
        const char* mastery;
        const char* raw;
        const char* status;
    } cases[] = {
        {833, "", "83.3", "completed"},
        // Not a number: as if the course set none.
        {833, "abc", "83.3", "completed"},
        {833, ".", "83.3", "completed"},
        {833, "-", "83.3", "completed"},
        {833, "8 0", "83.3", "completed"},
        {833, "80,5", "83.3", "completed"},
        // Compared exactly, whatever the digits.
        {833, "80", "83.3", "passed"},
        {833, "83.3", "83.3", "passed"},
        {833, "83.30000", "83.3", "passed"},
        {833, "83.300001", "83.3", "failed"},
        {833, "83.31", "83.3", "failed"},
        {833, "083.29", "83.3", "passed"},
        {833, "83.4", "83.3", "failed"},
        {833, "84", "83.3", "failed"},
        {833, ".5", "83.3", "passed"},
        {833, "83.", "83.3", "passed"},
        {833, "9999999999", "83.3", "failed"},
        {810, "80", "81", "passed"},
        {786, "80", "78.6", "failed"},
        {0, "0", "0", "passed"},
        {0, "0.1", "0", "failed"},
        {0, "-5", "0", "passed"},
        {24, "2.4", "2.4", "passed"},
        {24, "80", "2.4", "failed"},
        {1000, "100", "100", "passed"},
        {1000, "100.01", "100", "failed"},
        {190, "19", "19", "passed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tenths) + " against \"" + c.mastery + "\"");
        // Min and max are 0 and 100 in every case.
        EXPECT_EQ(scorm::score(c.tenths, c.mastery),
                  (scorm::Score{.raw = c.raw, .min = "0", .max = "100", .status = c.status}));
    }
}

// Only a first attempt is moved to incomplete; every other kept status, the empty one included,
// gives an empty text.
TEST(ScormWords, StatusAtStart) {
    EXPECT_EQ(scorm::statusAtStart("not attempted"), "incomplete");
    for (const char* kept : {"incomplete", "completed", "passed", "failed", "browsed", ""}) {
        EXPECT_EQ(scorm::statusAtStart(kept), "") << kept;
    }
}

TEST(ScormWords, Times) {
    const struct Clock {
        int seconds;
        const char* text;
    } clocks[] = {{0, "00:00:00"}, {9 * 3600 + 5 * 60 + 7, "09:05:07"}, {86399, "23:59:59"}};
    // Seconds of the day as HH:MM:SS; 86399 is the last second, 23:59:59.
    for (const Clock& c : clocks) {
        EXPECT_EQ(scorm::clockTime(c.seconds), c.text);
    }
    const struct Session {
        std::int64_t milliseconds;
        const char* text;
    } sessions[] = {
        {0, "0000:00:00.00"},
        {-20, "0000:00:00.00"},
        {9, "0000:00:00.00"}, // truncated to hundredths
        {61'234, "0000:01:01.23"},
        {(25 * 3600 + 2 * 60 + 3) * 1000LL + 450, "0025:02:03.45"},
        {12'345LL * 3600 * 1000, "9999:59:59.99"},
    };
    // Session times: negatives clamp to zero, milliseconds are truncated to hundredths, 61234 is 1
    // min 1.23 s, hours run past 24 in four digits (25 h 2 min 3.45 s), and 12345 hours stop at
    // 9999:59:59.99.
    for (const Session& s : sessions) {
        EXPECT_EQ(scorm::sessionTime(s.milliseconds), s.text) << s.milliseconds;
    }
}

} // namespace
