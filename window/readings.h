#pragma once

#include "bench/memsystem.h"
#include "quiz/questionarea.h"

#include <string>
#include <string_view>

// What assistive technology (a screen reader, a braille display) reads of
// the window. None of it is shown: captions, hints and colours stay as they
// are; this only names and describes the controls for those who cannot see
// them. Every front end reads the same words.
namespace window {

// How a control that shows no hint of its own is read, beside its caption.
// The level labels show a bare "0" or "1": their prefix says which line it
// is. Controls without a caption get a name from their role.
struct Reading {
    std::string_view control;
    std::string_view prefix;      // labels: read before the caption, " : " between
    std::string_view name;        // a name for a control that has no caption
    std::string_view description; // for a control that shows no hint
};

// The reading of the control named `control`, or null when it has none.
const Reading* findReading(std::string_view control);

inline constexpr std::string_view cellDescription = "contenu de la case, du bit 7 au bit 0";

// The control that tells its changes to assistive technology as they come
// (a live region): the question label, where each new question and the
// final result appear.
inline constexpr std::string_view liveRegion = "questionLbl";
bool isLiveRegion(std::string_view control);

// A refusal's message as it is spoken: one sentence a line, no line break,
// the grave accents that stand for apostrophes read as apostrophes.
std::string refusalReading(std::string_view message);

// What a screen reader's press action is called.
inline constexpr std::string_view pressActionName = "Appuyer";
inline constexpr std::string_view validateAction = "Valider la réponse";
std::string dotAction(int index); // reopens question index + 1

// A memory cell: its chip, its number in hexadecimal, its bits, and whether
// it is the selected one.
std::string cellReading(bench::Chip chip, int index, const std::string& caption, bool selected);

// Readings of what changes as the learner works, for controls without a
// caption to carry it.
std::string addressBusReading(const bench::MemSystem& bench); // A5 first, as addresses are written
std::string dataBusReading(const bench::MemSystem& bench);    // D7 first, as cells are shown
std::string dotReading(int index, quiz::DotState state);      // dot 0 is question 1

} // namespace window
