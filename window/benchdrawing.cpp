/*
 * Paints the bench's present state into the view cache in one pass. Every address, data, R/W and
 * chip-select level becomes a "0" or "1" caption, and the R, W and chip-select labels turn red
 * while active. Each memory cell gets its byte's text, with the cell at the bench's current chip
 * and address marked red and selected. The buses get their readings as names. It only reads the
 * bench and only writes through the cache, so calling it again after any change redraws every
 * value from scratch.
 */
#include "window/benchdrawing.h"

#include "window/readings.h"

#include <cstddef>
#include <string>
#include <utility>

namespace window {

namespace {

// Any nonzero level shows as "1"; only zero shows as "0".
std::string levelText(bench::Level level) {
    return level ? "1" : "0";
}

// An active-low or active-high level lights its label red while it holds.
Colour lit(bool active) {
    return active ? Colour::Red : Colour::BtnFace;
}

} // namespace

void drawBench(const bench::MemSystem& bench, const WindowRows& rows, ViewCache& shown) {
    for (int bit = 0; bit < bench::addressBitCount; ++bit) {
        shown.caption(rows.addressLevels[static_cast<std::size_t>(bit)],
                      levelText(bench.addressBit(bit)));
    }
    shown.caption(rows.rwLevel, levelText(bench.rw()));
    // R lights while rw reads 1 and W while it reads 0, so the label matching the current
    // direction is the red one.
    shown.colour(rows.readLabel, lit(bench.rw() == 1));
    shown.colour(rows.writeLabel, lit(bench.rw() == 0));

    shown.caption(rows.dec1, levelText(bench.cs1()));
    shown.caption(rows.dec2, levelText(bench.cs2()));
    // The chip selects are active low: a 0 on cs1 or cs2 lights its level red; a 1 leaves it in
    // the face colour.
    shown.colour(rows.dec1, lit(bench.cs1() == 0));
    shown.colour(rows.dec2, lit(bench.cs2() == 0));

    // Every cell navy, then the selected one red.
    for (const bench::Chip chip : {bench::Chip::Mem1, bench::Chip::Mem2}) {
        const auto& cells = rows.cells(chip);
        for (int i = 0; i < bench::cellsPerChip; ++i) {
            const int cell = cells[static_cast<std::size_t>(i)];
            // A cell is selected only when both its chip and its index match the bench, so at most
            // one cell across both chips is red. Every other cell is reset to navy and unselected
            // on each call.
            const bool selected = chip == bench.curMem() && i == bench.curAddress();
            shown.colour(cell, selected ? Colour::Red : Colour::Navy);
            shown.selected(cell, selected);
            shown.caption(cell, bench::cellText(bench.cell(chip, i)));
        }
    }
    for (int bit = 0; bit < bench::dataBitCount; ++bit) {
        shown.caption(rows.dataLevels[static_cast<std::size_t>(bit)],
                      levelText(bench.dataBit(bit)));
    }
    // The buses have no caption to read: their names carry their levels.
    for (const int bus : rows.addressBus) {
        // Both address bus rows carry the same reading, taken from the bench on every call.
        shown.name(bus, addressBusReading(bench));
    }
    shown.name(rows.dataBus, dataBusReading(bench));
}

} // namespace window
