#include "quiz/formatgeneral.h"

#include "quiz/exactdecimal.h"

#include <array>
#include <charconv>
#include <cmath>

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
constexpr auto keptDigits = static_cast<std::size_t>(significantDigits);

#if QUIZ_HAS_FLOATING_TO_CHARS
// "-1.23456789012345e-308" is 22 characters; leave room to spare.
using Buffer = std::array<char, 64>;

// Puts `separator` in place of the first occurrence of `point`, if any.
std::string withSeparator(std::string text, std::string_view point, std::string_view separator) {
    if (const auto at = text.find(point); !point.empty() && at != std::string::npos) {
        text.replace(at, point.size(), separator);
    }
    return text;
}
#endif

} // namespace

std::string detail::formatGeneralExact(double value, std::string_view decimalSeparator) {
    const bool negative = std::signbit(value);
    const std::string sign = negative ? "-" : "";
    if (std::isnan(value)) {
        return sign + "nan";
    }
    if (std::isinf(value)) {
        return sign + "inf";
    }
    ExactDecimal decimal = exactDecimal(value);
    std::string& digits = decimal.digits;
    int exponent = decimal.exponent;

    // Rounded to the nearest of 15 significant digits; a tie goes to the even
    // digit, as the C library rounds.
    if (digits.size() > keptDigits) {
        const char next = digits[keptDigits];
        const bool beyondHalf =
            next > '5' || (next == '5' && (digits.size() > keptDigits + 1 ||
                                           (digits[keptDigits - 1] - '0') % 2 == 1));
        digits.resize(keptDigits);
        if (beyondHalf) {
            std::size_t at = digits.size();
            while (at > 0 && digits[at - 1] == '9') {
                digits[--at] = '0';
            }
            if (at == 0) {
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++exponent;
            } else {
                ++digits[at - 1];
            }
        }
        digits.erase(digits.find_last_not_of('0') + 1);
    }

    // General form: positional while the first digit's power of ten lies
    // from -4 to 14, else one digit before the point and an exponent of at
    // least two digits.
    const auto withPoint = [&](std::string whole, std::string_view fraction) {
        return fraction.empty() ? whole
                                : whole + std::string(decimalSeparator) + std::string(fraction);
    };
    if (exponent < -4 || exponent >= significantDigits) {
        const std::string power = std::to_string(exponent < 0 ? -exponent : exponent);
        return sign + withPoint(digits.substr(0, 1), std::string_view(digits).substr(1)) +
               (exponent < 0 ? "e-" : "e+") + (power.size() < 2 ? "0" : "") + power;
    }
    if (exponent < 0) {
        return sign +
               withPoint("0", std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits);
    }
    const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() < wholeDigits) {
        digits.append(wholeDigits - digits.size(), '0');
    }
    return sign +
           withPoint(digits.substr(0, wholeDigits), std::string_view(digits).substr(wholeDigits));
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
    return detail::formatGeneralExact(value, decimalSeparator);
#endif
}

} // namespace quiz
