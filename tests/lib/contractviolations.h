#pragma once

#include "deathtest.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

// Calls that break a precondition, each run in a child process that must stop
// with the contract's message. A test of them starts with
// SKIP_UNLESS_DEATH_TESTS_RUN() (deathtest.h).
struct ContractViolation {
    const char* call; // as written in the test, for the failure message
    std::function<void()> run;
};

inline ContractViolation violation(const char* call, std::function<void()> run) {
    return {call, std::move(run)};
}

// One row of the table: the call, and its text for the failure message.
#define VIOLATION(call) violation(#call, [&] { (void)(call); })

inline void expectEachViolatesTheContract(const std::vector<ContractViolation>& cases) {
    for (const ContractViolation& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_DEATH_IF_SUPPORTED(c.run(), "contract violated");
    }
}
