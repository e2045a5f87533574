// The state a session saves: the program's run and the account of the
// records, read back whole or not at all.
#include "scorm/savedstate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ScormSavedState, ReadsBackWhatItWrote) {
    const scorm::Account accounts[] = {
        {{}, 1},
        {{"q01", "q02", "q03"}, 3},
        {{"", "", "q21", "q21", "q05c"}, 123456789}, // others' records, one twice, a correction
    };
    for (const scorm::Account& account : accounts) {
        const std::string text = scorm::savedState("RS2.dgb.k0A1B2C3D", account);
        SCOPED_TRACE(text);
        const scorm::SavedStateReading read = scorm::readSavedState(text);
        EXPECT_EQ(read.run, "RS2.dgb.k0A1B2C3D");
        ASSERT_TRUE(read.account.has_value()) << read.problem;
        EXPECT_EQ(*read.account, account);
        EXPECT_EQ(text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                         "0123456789.-"),
                  std::string::npos);
    }
    // The longest account stays within what a platform keeps.
    scorm::Account full{std::vector<std::string>(scorm::accountLimit, "q42c"), 999999999};
    EXPECT_LE(scorm::savedState(std::string(200, 'R'), full).size(), 4096U);
}

// A state saved without an account (the previous release's) is the run
// alone; an account damaged is none, and says why.
TEST(ScormSavedState, ARunWithoutAWholeAccountHasNone) {
    const std::string good = scorm::savedState("RUN", {{"q01", "q02"}, 2});
    const struct Case {
        const char* what;
        std::string text;
        bool problem;
    } cases[] = {
        {"previous release", "RS1.q3.s1", false},
        {"empty", "", false},
        {"check changed", good.substr(0, good.size() - 1) + (good.back() == '0' ? "1" : "0"), true},
        {"cut", good.substr(0, good.size() - 3), true},
        {"an id altered", "RUN.j0103" + good.substr(good.find(".u")), true},
        {"question 43", scorm::savedState("RUN", {{"q01"}, 1}).replace(5, 2, "43"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const scorm::SavedStateReading read = scorm::readSavedState(c.text);
        EXPECT_FALSE(read.account.has_value());
        EXPECT_EQ(!read.problem.empty(), c.problem);
    }
    EXPECT_EQ(scorm::readSavedState(good.substr(0, good.size() - 3)).run, "RUN");
}

} // namespace
