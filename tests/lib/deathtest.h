#pragma once

#include <gtest/gtest.h>

// A death test runs its statement in a child process. Where GoogleTest cannot
// start one (WebAssembly under node has no fork), it has no EXPECT_DEATH, and
// its EXPECT_DEATH_IF_SUPPORTED passes without running the statement. A death
// test starts with SKIP_UNLESS_DEATH_TESTS_RUN() and uses the _IF_SUPPORTED
// form: there it reports itself skipped, so that a pass always means the
// deaths were seen.
#if GTEST_HAS_DEATH_TEST
#define SKIP_UNLESS_DEATH_TESTS_RUN() static_cast<void>(0)
#else
#define SKIP_UNLESS_DEATH_TESTS_RUN()                                                              \
    GTEST_SKIP() << "death tests need a child process, which this platform cannot start"
#endif
