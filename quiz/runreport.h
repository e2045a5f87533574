#pragma once

#include "bench/memsystem.h"
#include "quiz/questiontable.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The levels and cells a bench condition names, with the values to write.
struct BenchWords {
    std::optional<int> address; // all six levels, bit i the level of Ai
    std::optional<int> a5;      // A5 alone, when no address is named
    std::optional<int> data;    // the data bus, bit i the level of Di
    std::optional<int> rw;
    std::vector<std::pair<CellCondition, bench::Byte>> cells; // a cell and its value
};

// A bench condition in the words a learner reads on the schematic:
// "A=001011" (A5 first), then " D=01101111" (D7 first) when the data bus is
// named; "A5=1" alone; "R/W=0"; "Mem2 $03=11110000" for each cell; joined
// by ", ". The one writer of both the bench state judged and the state a
// question accepts, so that the two always read alike.
std::string benchWords(const BenchWords& words);

// The state of the bench that `check` judges: the address and the data bus
// when it names the address or A5, the phase, each cell it names; "" for a
// check with no condition.
std::string benchState(const BenchCheck& check, const bench::MemSystem& bench);

// What `check` accepts: only the levels and cells it fixes.
std::string benchCondition(const BenchCheck& check);

// The facts of question k judged `correct`, `typed` being the answer box
// before the question upper-cases it.
JudgedAnswer judgedAnswer(int k, std::string_view typed, bool correct,
                          const bench::MemSystem& bench);

} // namespace quiz
