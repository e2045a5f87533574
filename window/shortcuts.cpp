/*
 * Holds the keyboard shortcuts as one constant array and offers two lookups over it. shortcutTable
 * hands out the whole array. shortcutFor maps a control row of controlTable to the index of the
 * first entry whose handler and handler argument match that row's.
 */
#include "window/shortcuts.h"

#include <cstddef>

namespace window {

namespace {

// Each entry is built with this: Alt and Shift held, Control not, plus the unshifted letter.
constexpr KeyChord altShift(char letter) {
    return {true, true, false, letter};
}

using enum Handler;

// clang-format off
constexpr Shortcut shortcuts[] = {
    {AddressBit, 0, altShift('m'), "Alt+Maj+M", "Inverser le bit A0 du bus d'adresse"},
    {AddressBit, 1, altShift('n'), "Alt+Maj+N", "Inverser le bit A1 du bus d'adresse"},
    {AddressBit, 2, altShift('b'), "Alt+Maj+B", "Inverser le bit A2 du bus d'adresse"},
    {AddressBit, 3, altShift('v'), "Alt+Maj+V", "Inverser le bit A3 du bus d'adresse"},
    {AddressBit, 4, altShift('c'), "Alt+Maj+C", "Inverser le bit A4 du bus d'adresse"},
    {AddressBit, 5, altShift('x'), "Alt+Maj+X", "Inverser le bit A5 du bus d'adresse"},
    {Read,       0, altShift('r'), "Alt+Maj+R", "Passer en lecture (R/W = 1)"},
    {Write,      0, altShift('w'), "Alt+Maj+W", "Passer en écriture (R/W = 0)"},
    {DataBit,    0, altShift('l'), "Alt+Maj+L", "Inverser le bit D0 du bus de données"},
    {DataBit,    1, altShift('k'), "Alt+Maj+K", "Inverser le bit D1 du bus de données"},
    {DataBit,    2, altShift('j'), "Alt+Maj+J", "Inverser le bit D2 du bus de données"},
    {DataBit,    3, altShift('h'), "Alt+Maj+H", "Inverser le bit D3 du bus de données"},
    {DataBit,    4, altShift('g'), "Alt+Maj+G", "Inverser le bit D4 du bus de données"},
    {DataBit,    5, altShift('f'), "Alt+Maj+F", "Inverser le bit D5 du bus de données"},
    {DataBit,    6, altShift('d'), "Alt+Maj+D", "Inverser le bit D6 du bus de données"},
    {DataBit,    7, altShift('s'), "Alt+Maj+S", "Inverser le bit D7 du bus de données"},
    {TextButton, 0, altShift('e'), "Alt+Maj+E", "Montrer ou cacher les bulles de texte explicatif"},
    {Blink,      0, altShift('p'), "Alt+Maj+P", "Arrêter ou reprendre le clignotement des niveaux CS"},
};
// clang-format on

} // namespace

std::span<const Shortcut> shortcutTable() {
    return shortcuts;
}

// The row must be a valid index into controlTable. The returned index is a position in
// shortcutTable(), so shortcut(index) reaches the same entry.
std::optional<int> shortcutFor(int row) {
    const ControlRow& control = controlTable()[static_cast<std::size_t>(row)];
    for (int i = 0; i < static_cast<int>(std::size(shortcuts)); ++i) {
        const Shortcut& shortcut = shortcuts[i];
        // A row whose handler is None never matches. For the others the first match wins. For
        // example, a DataBit row with argument 3 skips the six address entries, Read, Write, D0,
        // D1 and D2, and gets index 11.
        if (control.handler != None && shortcut.handler == control.handler &&
            shortcut.handlerArg == control.handlerArg) {
            return i;
        }
    }
    // A row of a Validate, Dot or ProgressPress control gets nothing here, since no entry carries
    // those handlers.
    return std::nullopt;
}

} // namespace window
