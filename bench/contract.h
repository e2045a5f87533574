#pragma once

#include <cstdio>
#include <cstdlib>

namespace bench {

// A broken precondition is a programming error in the caller, never a user
// action: stop at once with the reason rather than touch memory out of range.
// Kept on in release builds on purpose: the checks cost a compare each.
[[noreturn]] inline void contractViolation(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: contract violated: %s\n", file, line, what);
    std::abort();
}

} // namespace bench

#define BENCH_EXPECTS(cond)                                                                        \
    ((cond) ? static_cast<void>(0) : ::bench::contractViolation(#cond, __FILE__, __LINE__))
