// The texts a gradebook gets that the window's reports do not reach: the
// score against any mastery score a platform may give, the times of a
// session, the status a session opens on, and malformed answer bytes.
#include "quiz/gradebook.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

namespace gb = quiz::gradebook;

TEST(Gradebook, ScoreAgainstTheMasteryScore) {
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
        {833, "83.3", "83.3", "passed"},
        {833, "83.30000", "83.3", "passed"},
        {833, "83.300001", "83.3", "failed"},
        {833, "083.29", "83.3", "passed"},
        {833, "83.4", "83.3", "failed"},
        {833, "84", "83.3", "failed"},
        {833, ".5", "83.3", "passed"},
        {833, "83.", "83.3", "passed"},
        {833, "9999999999", "83.3", "failed"},
        {0, "0", "0", "passed"},
        {0, "0.1", "0", "failed"},
        {0, "-5", "0", "passed"},
        {24, "2.4", "2.4", "passed"},
        {1000, "100", "100", "passed"},
        {1000, "100.01", "100", "failed"},
        {190, "19", "19", "passed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tenths) + " against \"" + c.mastery + "\"");
        const quiz::ScoreRecord record = gb::scoreRecord(c.tenths, c.mastery);
        EXPECT_EQ(record.raw, c.raw);
        EXPECT_EQ(record.min, "0");
        EXPECT_EQ(record.max, "100");
        EXPECT_EQ(record.status, c.status);
    }
}

TEST(Gradebook, StatusAtStart) {
    EXPECT_EQ(gb::statusAtStart("not attempted"), "incomplete");
    for (const char* kept : {"incomplete", "completed", "passed", "failed", "browsed", ""}) {
        EXPECT_EQ(gb::statusAtStart(kept), "") << kept;
    }
}

TEST(Gradebook, Times) {
    const struct Clock {
        int seconds;
        const char* text;
    } clocks[] = {{0, "00:00:00"}, {9 * 3600 + 5 * 60 + 7, "09:05:07"}, {86399, "23:59:59"}};
    for (const Clock& c : clocks) {
        EXPECT_EQ(gb::clockTime(c.seconds), c.text);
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
    for (const Session& s : sessions) {
        EXPECT_EQ(gb::sessionTime(s.milliseconds), s.text) << s.milliseconds;
    }
}

// Bytes that are no UTF-8 never make the cut split a character that is.
TEST(Gradebook, MalformedBytesCountOneEach) {
    const std::string stray = "\x80";
    const std::string truncated = "\xE2\x82"; // the start of "€", cut short
    EXPECT_EQ(gb::cutResponse(std::string(254, 'x') + stray + "é"), std::string(254, 'x') + stray);
    EXPECT_EQ(gb::cutResponse(std::string(250, 'x') + truncated + "abcdef"),
              std::string(250, 'x') + truncated + "abcd");
    EXPECT_EQ(gb::cutResponse(""), "");
}

} // namespace
