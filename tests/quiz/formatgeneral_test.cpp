#include "quiz/formatgeneral.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    double value;
    std::string sep;
    std::string text;
};

TEST(FormatGeneral, Table) {
    const std::vector<Case> cases{
        {0.0, ",", "0"},
        {100.0, ",", "100"},
        {19.0, ".", "19"}, // whole: no separator
        {83.3, ",", "83,3"},
        {83.3, ".", "83.3"},
        {2.4, ",", "2,4"},
        {-2.5, ",", "-2,5"},
        {0.5, "\xd9\xab",
         "0\xd9\xab"
         "5"}, // a separator of more than one byte
        {1.0 / 3.0, ",", "0,333333333333333"},
        {2.0 / 3.0, ",", "0,666666666666667"}, // 15 significant digits, rounded
        {123456789012345.0, ",", "123456789012345"},
        {1234.5678, ",", "1234,5678"},
        {0.001, ",", "0,001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quiz::formatGeneral(c.value, c.sep), c.text) << c.value;
    }
}

} // namespace
