#include "quiz/formatgeneral.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace quiz {

std::string formatGeneral(double value, std::string_view decimalSeparator) {
    constexpr int significantDigits = 15;
    // "-1.23456789012345e-308" is 22 characters; leave room to spare.
    std::array<char, 64> buffer{};
#if defined(__EMSCRIPTEN__)
    // Emscripten's libc++ has no floating to_chars; its C library never
    // leaves the "C" locale, so printf's point is always '.'.
    const int length =
        std::snprintf(buffer.data(), buffer.size(), "%.*g", significantDigits, value);
    std::string text(buffer.data(), length > 0 ? static_cast<std::size_t>(length) : 0);
#else
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::general, significantDigits);
    // Cannot fail: the buffer holds the longest form with 15 digits.
    std::string text(buffer.data(), error == std::errc{} ? end : buffer.data());
#endif
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, decimalSeparator);
    }
    return text;
}

} // namespace quiz
