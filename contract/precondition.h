#pragma once

#include <cstdio>
#include <cstdlib>

namespace contract {

// A broken precondition is a programming error in the caller, never a user
// action: stop at once with the reason rather than touch memory out of range.
// Kept on in release builds on purpose: the checks cost a compare each.
[[noreturn]] inline void violated(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: contract violated: %s\n", file, line, what);
    std::abort();
}

} // namespace contract

// States what a function requires of its caller: EXPECTS(index < size).
#define EXPECTS(cond)                                                                              \
    ((cond) ? static_cast<void>(0) : ::contract::violated(#cond, __FILE__, __LINE__))
