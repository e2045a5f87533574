#pragma once

#include "bench/memsystem.h"
#include "quiz/questiontable.h"

#include <string>
#include <string_view>

namespace quiz {

// One answer as the button judged it: the plain facts of the run, for a host
// that keeps a record of it (a learning platform's gradebook).
struct JudgedAnswer {
    int question = 0;   // 1..42
    bool typed = false; // whether the question reads the answer box
    std::string text;   // the box as the learner typed it, before any upper-casing; "" unless typed
    std::string bench;  // the bench state the question checks (benchState); "" when it checks none
    bool correct = false;

    bool operator==(const JudgedAnswer&) const = default;
};

// Where the questionnaire tells a host what happens in a run. The desktop
// and the site have no such host; a page inside a learning platform has.
class RunReport {
public:
    virtual ~RunReport() = default;
    // A judged answer, once its dot is coloured and the step is over.
    virtual void answerJudged(const JudgedAnswer& answer) = 0;
    // The score in tenths of a percent (0..1000), once the result is shown.
    virtual void resultShown(int tenths) = 0;
};

// The state of the bench that `check` judges, as a learner reads it on the
// schematic: "A=001011 D=01101111" (A5 and D7 first) for an address,
// "R/W=0" for the phase, "Mem2 $03=11110000" for each cell, joined by ", ";
// "" for a check with no condition.
std::string benchState(const BenchCheck& check, const bench::MemSystem& bench);

// The facts of question k judged `correct`, `typed` being the answer box
// before the question upper-cases it.
JudgedAnswer judgedAnswer(int k, std::string_view typed, bool correct,
                          const bench::MemSystem& bench);

} // namespace quiz
