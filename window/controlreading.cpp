/*
 * Builds the name and description that assistive technology reads for one control. It combines the
 * control's table row, its readings entry, what the view cache shows now, the bench and the
 * questionnaire. The name is chosen first by control kind, then bus rows override it. The
 * description comes from the readings entry unless a hint is shown.
 */
#include "window/controlreading.h"

#include "window/readings.h"

#include <cstddef>

namespace window {

ControlReading readingOf(int row, const ViewCache& shown, const WindowRows& rows,
                         const bench::MemSystem& bench, const quiz::Questionnaire& questionnaire) {
    const ControlRow& control = controlTable()[static_cast<std::size_t>(row)];
    const Shown& now = shown[row];
    const Reading* reading = findReading(control.name);
    const std::optional<int> holder = rowOf(control.parent);

    ControlReading out;
    if (reading) {
        out.description = reading->description;
    }
    // A non-empty reading name wins. Otherwise labels are named from their caption, score dots
    // from their state, and panels and buttons from their caption; other kinds keep an empty name.
    if (reading && !reading->name.empty()) {
        out.name = reading->name;
    } else if (control.kind == ControlKind::Label) {
        // A label under either data panel is a memory cell. It is read from its chip, its index
        // and its current caption and selection, and the cell description replaces any description
        // from the table.
        const auto mem1 = rows.cellIndex(bench::Chip::Mem1, row);
        const auto mem2 = rows.cellIndex(bench::Chip::Mem2, row);
        if (mem1 || mem2) {
            const auto chip = mem1 ? bench::Chip::Mem1 : bench::Chip::Mem2;
            out.name = cellReading(chip, mem1 ? *mem1 : *mem2, now.caption, now.selected);
            out.description = cellDescription;
        } else if (reading && !reading->prefix.empty()) {
            // For example, a prefix "P" and caption "1" read as "P : 1".
            out.name = std::string(reading->prefix) + " : " + now.caption;
        } else {
            out.name = now.caption;
        }
    } else if (const auto dot = rows.dotIndex(row)) {
        out.name = dotReading(*dot, questionnaire.dot(*dot));
    } else if (control.kind == ControlKind::Panel || control.kind == ControlKind::Button) {
        out.name = now.caption;
    }
    // Bus rows always take their reading from the bench, whatever name was chosen above.
    if (row == rows.addressBus[0] || row == rows.addressBus[1]) {
        out.name = addressBusReading(bench);
    } else if (row == rows.dataBus) {
        out.name = dataBusReading(bench);
    }

    // A hint shown now wins over any description. With no hint and no description, the holder's
    // current hint is used, which may itself be empty.
    if (!now.hint.empty()) {
        out.description = now.hint;
    } else if (out.description.empty() && holder) {
        out.description = shown[*holder].hint;
    }
    return out;
}

} // namespace window
