#pragma once

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace contract {

// A broken precondition is a programming error in the caller, never a user
// action: stop at once with the reason rather than touch memory out of range.
// Kept on in release builds on purpose: the checks cost a compare each.
[[noreturn]] inline void violated(const char* what, const char* file, int line) {
    // Written piece by piece: printf would carry the C library's whole
    // formatter into the WebAssembly for this one line.
    std::array<char, 16> number{};
    std::to_chars(number.data(), number.data() + number.size() - 1, line);
    for (const char* piece : std::initializer_list<const char*>{
             file, ":", number.data(), ": contract violated: ", what, "\n"}) {
        std::fputs(piece, stderr);
    }
    std::abort();
}

} // namespace contract

// States what a function requires of its caller: EXPECTS(index < size).
#define EXPECTS(cond)                                                                              \
    ((cond) ? static_cast<void>(0) : ::contract::violated(#cond, __FILE__, __LINE__))
