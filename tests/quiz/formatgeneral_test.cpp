#include "quiz/formatgeneral.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using Format = std::string (*)(double, std::string_view);

// The way this C++ library formats, and the digit-by-digit way that C++
// libraries without a floating-point to_chars take: both must write the same
// texts.
struct Path {
    const char* name;
    Format format;
};
const std::array<Path, 2> paths{{
    {"formatGeneral", quiz::formatGeneral},
    {"exact", quiz::detail::formatGeneralExact},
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
    {-0.0, ",", "-0"},
    {99.99999999999999, ",", "100"}, // rounds up into one more digit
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

// The exact path against the C library's own "%.15g" (in the "C" locale) over
// the numbers the questionnaire writes, the double's edges and a spread of
// bit patterns: the rounding of ties, carries through nines, subnormal
// numbers, both exponent forms.
TEST(FormatGeneral, ExactMatchesPrintf) {
    std::vector<double> values{0.0,
                               -0.0,
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::lowest(),
                               std::numeric_limits<double>::epsilon(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               1234567890123455.0, // a tie, rounded to the even digit up
                               1234567890123445.0, // a tie, rounded to the even digit down
                               999999999999999.5,
                               9999999999999995.0,
                               0.0001,
                               0.00009999999999999999,
                               1e15,
                               1e-5};
    for (int tenths = 0; tenths <= 1000; ++tenths) {
        values.push_back(tenths / 10.0);
    }
    for (int power = -320; power <= 308; ++power) {
        values.push_back(std::pow(10.0, power));
        values.push_back(std::ldexp(1.0, power));
    }
    std::mt19937_64 bits(20261216);
    for (int n = 0; n < 20000; ++n) {
        std::uint64_t pattern = bits();
        double value = 0;
        std::memcpy(&value, &pattern, sizeof value);
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    for (const double value : values) {
        std::array<char, 64> expected{};
        std::snprintf(expected.data(), expected.size(), "%.15g", value);
        ASSERT_EQ(quiz::detail::formatGeneralExact(value, "."), expected.data())
            << std::hexfloat << value;
    }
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
