#include "quiz/formatgeneral.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Format = std::string (*)(double, std::string_view);

// The way this C++ library formats, and the printf way that C++ libraries
// without a floating-point to_chars take: both must write the same texts.
struct Path {
    const char* name;
    Format format;
};
const std::array<Path, 2> paths{{
    {"formatGeneral", quiz::formatGeneral},
    {"printf", quiz::detail::formatGeneralPrintf},
}};

struct Case {
    double value;
    std::string sep;
    std::string text;
};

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
    {1234567890123456.0, ",", "1,23456789012346e+15"}, // beyond 15 integer digits
    {1e20, ",", "1e+20"},
    {1234.5678, ",", "1234,5678"},
    {0.001, ",", "0,001"},
    {0.000015, ",", "1,5e-05"}, // below 1e-4
};

void expectTable(const char* processLocale) {
    for (const Path& path : paths) {
        for (const Case& c : cases) {
            EXPECT_EQ(path.format(c.value, c.sep), c.text)
                << path.name << ", " << c.value << ", process locale " << processLocale;
        }
    }
}

TEST(FormatGeneral, Table) {
    expectTable("C");
}

#ifdef QUIZ_TEST_LOCALE_DIR
// Switches LC_NUMERIC to one of the locales the build compiled into
// QUIZ_TEST_LOCALE_DIR, and back to "C" when it goes.
class NumericLocale {
public:
    explicit NumericLocale(const char* name) {
        ::setenv("LOCPATH", QUIZ_TEST_LOCALE_DIR, 1);
        active_ = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~NumericLocale() {
        std::setlocale(LC_NUMERIC, "C");
        ::unsetenv("LOCPATH");
    }
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;
    bool active() const { return active_; }

private:
    bool active_ = false;
};
#endif

// The desktop program runs in the user's locale (Qt sets it), where printf
// writes that locale's decimal point.
TEST(FormatGeneral, IgnoresTheDecimalPointOfTheProcessLocale) {
#ifndef QUIZ_TEST_LOCALE_DIR
    GTEST_SKIP() << "no locale but \"C\" in this build's C library";
#else
    struct Locale {
        const char* name;
        const char* printfHalf; // 0.5 as printf writes it there
    };
    const std::array<Locale, 2> locales{{
        {"fr_FR.UTF-8", "0,5"},
        {"ps_AF.UTF-8", "0\xd9\xab"
                        "5"}, // a point of more than one byte
    }};
    for (const Locale& locale : locales) {
        const NumericLocale numeric(locale.name);
        ASSERT_TRUE(numeric.active()) << locale.name << " in " << QUIZ_TEST_LOCALE_DIR;
        std::array<char, 16> half{};
        std::snprintf(half.data(), half.size(), "%.1f", 0.5);
        ASSERT_STREQ(half.data(), locale.printfHalf) << "printf ignores " << locale.name;
        expectTable(locale.name);
    }
#endif
}

} // namespace
