#pragma once

#include "bench/memsystem.h"

#include <functional>
#include <string>
#include <vector>

// The answers to the 42 questions (tests/data/answers.txt, worked out from
// what each question asks rather than copied from the question table, so
// the two check each other), as steps on a bench, with the wrong bench
// states each bench check must refuse.
namespace answerkey {

using BenchSetup = std::function<void(bench::MemSystem&)>;

struct Key {
    int k = 0;
    // What to type; empty for the questions whose box is hidden.
    std::string text;
    bool typed = false;
    // Puts any bench into a state that answers the question.
    BenchSetup reach;
    // Wrong bench states for a question with a bench check, each applied to
    // a fresh bench. The first one is wrong from any starting state.
    std::vector<BenchSetup> misses;
};

const Key& key(int k); // k = 1..42

// Gets question k right or wrong: types into `answerBox` and sets the bench.
void answer(int k, bool good, bench::MemSystem& bench, std::string& answerBox);

} // namespace answerkey
