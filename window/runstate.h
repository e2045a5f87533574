#pragma once

#include "bench/memsystem.h"
#include "quiz/questionnaire.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace window {

// The hint switch as the learner left it. Pressed back on is not the state
// it was built in: the button's hint then reads "Cacher ...", capitalised,
// where the layout's reads "cacher ...".
enum class HintSwitch { AsBuilt, Off, On };

// What a run keeps between two sessions: everything the learner sees that a
// later step can depend on. What follows from it is not kept: the data bus
// (the selected cell), the chip selects, the bar (the score), its hint, the
// caption and the result label. Nor is the blink, which only keeps time, or
// a hidden answer box's text, which no question reads.
struct RunState {
    quiz::Questionnaire::Snapshot questionnaire;
    bench::MemSystem::Snapshot bench;
    HintSwitch hints = HintSwitch::AsBuilt;

    bool operator==(const RunState&) const = default;
};

// The text of a run state, for a host to keep (a learning platform keeps at
// most 4,096 characters of it). ASCII letters, digits, "." and "-" only,
// fields in this order, each a letter and its value, joined by ".":
//
//   RS1           the version mark
//   q<n>          the question number, decimal
//   s<n>          the score
//   c<0|1>        correction mode
//   p<n|->        the score the result was last computed on; "-" for none
//   d<42 marks>   the dots from question 1: g good, b bad, - unanswered
//   h<0|1|2>      the hint switch: as built, off, on again
//   a<6 digits>   the address, A5 first, as addresses are written
//   w<0|1>        the R/W level
//   m<64 hex>     Mem1's 32 bytes from $00, upper-case hexadecimal
//   n<64 hex>     Mem2's
//   k<8 hex>      the CRC-32 of everything before ".k"
//
// Numbers have no leading zero. A run's text is 226 characters or fewer.
std::string runStateText(const RunState& state);

// Nothing longer is read.
inline constexpr std::size_t runStateMaxLength = 512;

struct RunStateReading {
    std::optional<RunState> state;
    std::string_view problem; // a few words for a console line, when no state
};

// The state a text holds, when it is whole and of this version, its check
// right and every field as runStateText writes it. Whether a run can reach
// that state is for the bench and the questionnaire to say.
RunStateReading readRunState(std::string_view text);

} // namespace window
