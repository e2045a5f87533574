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

// Whether `snapshot` is a run in progress, the only kind a host keeps:
// before the result, out of correction mode, every question before the one
// on screen answered and none after, the score the good ones.
bool inProgress(const quiz::Questionnaire::Snapshot& snapshot);

// The text of a run in progress, for a host to keep (a learning platform
// keeps at most 4,096 characters of it). ASCII letters, digits, "." and "-"
// only, fields in this order, each a letter and its value, joined by ".":
//
//   RS2           the version mark
//   d<marks>      the verdicts from question 1, g good or b bad, one for
//                 each question answered: the question on screen is the
//                 next, the score the number of g
//   h<0|1|2>      the hint switch: as built, off, on again
//   a<6 digits>   the address, A5 first, as addresses are written
//   w<0|1>        the R/W level
//   m<64 hex>     Mem1's 32 bytes from $00, upper-case hexadecimal
//   n<64 hex>     Mem2's
//   k<8 hex>      the CRC-32 of everything before ".k"
//
// A run's text is 202 characters or fewer. The previous version, RS1, also
// wrote the question number, the score, the correction flag and the
// result's score; its texts of a run in progress are still read.
std::string runStateText(const RunState& state);

// Nothing longer is read.
inline constexpr std::size_t runStateMaxLength = 512;
// Every text's first two characters.
inline constexpr std::string_view runStateFamily = "RS";

struct RunStateReading {
    std::optional<RunState> state;
    std::string_view problem; // a few words for a console line, when no state
};

// The state a text holds, when it is whole, of this version or the
// previous one, its check right, every field as its version writes it, and
// a run in progress. Whether the bench's levels are levels is for the bench
// to say.
RunStateReading readRunState(std::string_view text);

} // namespace window
