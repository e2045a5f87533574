/*
 * Gives each control its spoken wording: a fixed table of prefixes, names and descriptions looked
 * up by control name, plus functions that build readings at run time from the bench's levels, a
 * cell's caption, a question dot's state or a refusal message. None of them keeps state: each call
 * builds its string afresh, so front ends may call them in any order.
 */
#include "window/readings.h"

#include <string_view>

namespace window {

namespace {

// clang-format off
constexpr Reading readings[] = {
    {"a0", "A0", "", ""},
    {"a1", "A1", "", ""},
    {"a2", "A2", "", ""},
    {"a3", "A3", "", ""},
    {"a4", "A4", "", ""},
    {"a5", "A5", "", ""},
    {"d0", "D0", "", "niveau logique de D0"},
    {"d1", "D1", "", "niveau logique de D1"},
    {"d2", "D2", "", "niveau logique de D2"},
    {"d3", "D3", "", "niveau logique de D3"},
    {"d4", "D4", "", "niveau logique de D4"},
    {"d5", "D5", "", "niveau logique de D5"},
    {"d6", "D6", "", "niveau logique de D6"},
    {"d7", "D7", "", "niveau logique de D7"},
    {"rw", "R/W", "", ""},
    {"dec1", "CS de Mem1", "", ""},
    {"dec2", "CS de Mem2", "", ""},
    {"Label41", "", "", "sépare R et W"},
    {"Label1", "", "", "légende du bus d'adresse"},
    {"Label2", "", "", "légende du bus de données"},
    {"Label42", "Broche de Mem1", "", "broche A0 de Mem1"},
    {"Label43", "Broche de Mem1", "", "broche A4 de Mem1"},
    {"Label108", "Ligne vers le Chip Select de Mem1", "", "A5 vers le Chip Select de Mem1"},
    {"Label110", "Broche de Mem2", "", "broche A0 de Mem2"},
    {"Label111", "Broche de Mem2", "", "broche A4 de Mem2"},
    {"Label109", "Ligne vers l'inverseur", "", "A5 vers l'inverseur"},
    {"Label114", "", "", "entrée lecture écriture de Mem1"},
    {"Label115", "", "", "entrée lecture écriture de Mem2"},
    {"questionLbl", "", "", "texte de la question"},
    {"mem1top", "", "", "boîtier de la mémoire Mem1"},
    {"mem2top", "", "", "boîtier de la mémoire Mem2"},
    {"mem1ad", "", "Mem1, numéros de cases", ""},
    {"mem2ad", "", "Mem2, numéros de cases", ""},
    {"mem1data", "", "Mem1, contenu des cases", "les 32 cases de 8 bits de Mem1"},
    {"mem2data", "", "Mem2, contenu des cases", "les 32 cases de 8 bits de Mem2"},
    {"scorePanl", "", "Réponses aux questions", ""},
    {"ProgressBar2", "", "Bonnes réponses", ""},
    {"repEdt", "", "Réponse", "zone où taper la réponse à la question"},
    {"validBtn", "", "", "valide la réponse"},
    {"textBtn", "", "Bulles de texte explicatif", ""},
    {"Shape16", "", "Bus d'adresse", ""},
    {"Shape23", "", "Bus d'adresse", ""},
    {"Shape17", "", "Bus de données", ""},
    {"Shape34", "", "Inverseur", ""},
};
// clang-format on

} // namespace

bool isLiveRegion(std::string_view control) {
    return control == liveRegion;
}

// A linear search in table order; the pointer returned points into the static table and stays
// valid for the whole run.
const Reading* findReading(std::string_view control) {
    for (const Reading& reading : readings) {
        if (reading.control == control) {
            return &reading;
        }
    }
    return nullptr;
}

// The index is masked to eight bits before its two hexadecimal digits are taken. Example: Mem2,
// index 31, selected gives byte 0x1F, high digit 1 and low digit F, so "Mem2, case 1F : " then the
// caption, then ", sélectionnée".
std::string cellReading(bench::Chip chip, int index, const std::string& caption, bool selected) {
    // The cell's index as two capital hexadecimal digits, "00" to "1F".
    constexpr std::string_view hexDigits = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned>(index) & 0xFFU;
    std::string reading = chip == bench::Chip::Mem1 ? "Mem1" : "Mem2";
    reading += ", case ";
    reading += hexDigits[byte >> 4];
    reading += hexDigits[byte & 0xFU];
    reading += " : ";
    reading += caption;
    if (selected) {
        reading += ", sélectionnée";
    }
    return reading;
}

// Walks from bit addressBitCount - 1 down to bit 0, one '0' or '1' per bit, with one space between
// bits and none after the last; three bits with only the highest set would read "1 0 0".
std::string addressBusReading(const bench::MemSystem& bench) {
    std::string reading = "Bus d'adresse : ";
    for (int bit = bench::addressBitCount - 1; bit >= 0; --bit) {
        reading += bench.addressBit(bit) ? '1' : '0';
        if (bit > 0) {
            reading += ' ';
        }
    }
    return reading;
}

// The byte is written by bench::cellText, so the bus reads like a memory cell's caption.
std::string dataBusReading(const bench::MemSystem& bench) {
    return "Bus de données : " + bench::cellText(bench.dataByte());
}

// Each line loses any mix of trailing carriage returns, spaces and colons and any leading spaces,
// is dropped if nothing is left, and gets a full stop unless it ends in '.', '!' or '?'. Example:
// "Refusé :\n  essayez `A0`" gives "Refusé. essayez 'A0'.", and a message of blank lines gives an
// empty string.
std::string refusalReading(std::string_view message) {
    std::string reading;
    std::size_t start = 0;
    while (start < message.size()) {
        std::size_t end = message.find('\n', start);
        if (end == std::string_view::npos) {
            end = message.size();
        }
        std::string line(message.substr(start, end - start));
        // Steps past the '\n'; a message ending in '\n' yields no extra empty line.
        start = end + 1;
        // A line ending in " :" leads into the next: as speech it is a
        // sentence of its own.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == ':')) {
            line.pop_back();
        }
        while (!line.empty() && line.front() == ' ') {
            line.erase(0, 1);
        }
        if (line.empty()) {
            continue;
        }
        if (line.back() != '.' && line.back() != '!' && line.back() != '?') {
            line += '.';
        }
        if (!reading.empty()) {
            reading += ' ';
        }
        reading += line;
    }
    // The message's apostrophes are grave accents, which a speech
    // synthesiser reads out by name.
    for (char& c : reading) {
        if (c == '`') {
            c = '\'';
        }
    }
    return reading;
}

// Dots count from 0 and spoken questions from 1: index 4 gives "Revenir à la question 5".
std::string dotAction(int index) {
    return "Revenir à la question " + std::to_string(index + 1);
}

std::string dotReading(int index, quiz::DotState state) {
    std::string reading = "Question " + std::to_string(index + 1) + " : ";
    switch (state) {
    case quiz::DotState::Unanswered:
        return reading + "sans réponse";
    case quiz::DotState::Good:
        return reading + "bonne réponse";
    case quiz::DotState::Bad:
        return reading + "mauvaise réponse";
    }
    // Reached only for a state outside the three handled above, which is read as the question
    // number alone.
    return reading;
}

} // namespace window
