#include "quiz/formatgeneral.h"

#include <array>
#include <charconv>
#include <clocale>
#include <cstdio>

// Floating-point std::to_chars: libstdc++ announces it with the feature-test
// macro; libc++ has it from version 14 but does not define the macro, its
// from_chars counterpart being still missing.
#if defined(__cpp_lib_to_chars) || (defined(_LIBCPP_VERSION) && _LIBCPP_VERSION >= 14000)
#define QUIZ_HAS_FLOATING_TO_CHARS 1
#else
#define QUIZ_HAS_FLOATING_TO_CHARS 0
#endif

namespace quiz {

namespace {

constexpr int significantDigits = 15;
// "-1.23456789012345e-308" is 22 characters; leave room to spare.
using Buffer = std::array<char, 64>;

// Puts `separator` in place of the first occurrence of `point`, if any.
std::string withSeparator(std::string text, std::string_view point, std::string_view separator) {
    if (const auto at = text.find(point); !point.empty() && at != std::string::npos) {
        text.replace(at, point.size(), separator);
    }
    return text;
}

} // namespace

std::string detail::formatGeneralPrintf(double value, std::string_view decimalSeparator) {
    Buffer buffer{};
    const int length =
        std::snprintf(buffer.data(), buffer.size(), "%.*g", significantDigits, value);
    // Cannot fail: the buffer holds the longest form with 15 digits.
    const std::string text(buffer.data(), length > 0 ? static_cast<std::size_t>(length) : 0U);
    // printf writes the decimal point of the process locale (LC_NUMERIC), which
    // the desktop program sets from the user's environment: replace that one,
    // whatever it is, so that the result does not depend on it.
    return withSeparator(text, std::localeconv()->decimal_point, decimalSeparator);
}

std::string formatGeneral(double value, std::string_view decimalSeparator) {
#if QUIZ_HAS_FLOATING_TO_CHARS
    // to_chars ignores the locale and writes the same text as printf's "%.*g"
    // in the "C" locale.
    Buffer buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::general, significantDigits);
    // Cannot fail: the buffer holds the longest form with 15 digits.
    return withSeparator(std::string(buffer.data(), error == std::errc{} ? end : buffer.data()),
                         ".", decimalSeparator);
#else
    return detail::formatGeneralPrintf(value, decimalSeparator);
#endif
}

} // namespace quiz
