#pragma once

#include "window/controltable.h"

#include <optional>
#include <span>
#include <string_view>

// The keys that work the bench without a mouse, one table for every front
// end. Each does what a click on its control does, refusal included, and
// moves no focus: the answer box keeps it.
//
// Every shortcut is Alt+Shift and a letter. Plain keys and Shift belong to
// the answer box; Ctrl+Alt is AltGr on some systems; browsers keep Ctrl+W,
// Ctrl+Q, Ctrl+T, Ctrl+N, Alt+digits and Alt+letters for themselves, and
// Alt+Shift+A, I and T too. A letter is the same key meaning on a French
// AZERTY keyboard as on a US QWERTY one and needs no Shift on either (the
// digits do on AZERTY), so the table names letters, not key positions. The
// data bits lie on the home row, S D F G H J K L, D7 at the left as drawn,
// the address bits on the bottom row, X C V B N M, A5 at the left; all but
// M sit at the same place on both layouts. P, for "pause", stops and resumes
// the blink of the chip-select levels.
namespace window {

// A key and the modifiers held with it, whatever the toolkit.
struct KeyChord {
    bool alt = false;
    bool shift = false;
    bool control = false;
    char letter = 'a'; // 'a' to 'z': the letter the key types without Shift
};

struct Shortcut {
    Handler handler; // what it does: the handler of the control it clicks
    int handlerArg;  // the bit, for AddressBit and DataBit
    KeyChord chord;
    std::string_view keyText; // the chord as a French user reads it: "Alt+Maj+S"
    std::string_view action;  // what it does, as a screen reader says it
};

std::span<const Shortcut> shortcutTable();

// The shortcut that does what a click on the control of `row` does, if any.
std::optional<int> shortcutFor(int row);

} // namespace window
