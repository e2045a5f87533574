/*
 * Looks up, once at construction, the control-table row of each control the window's rules name,
 * and maps a row back to a memory cell or score dot. The constructor fills the arrays from
 * numbered names, panel children and single names. cellIndex and dotIndex search those arrays
 * linearly.
 */
#include "window/windowrows.h"

#include "window/controltable.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace window {

namespace {

// Every row the rules speak of is in the table; a missing one is a broken
// table, caught at the first start.
int row(std::string_view name) {
    // A name absent from the table makes value() throw std::bad_optional_access, so construction
    // fails.
    return rowOf(name).value();
}

std::string numbered(const char* prefix, int n) {
    // For example, numbered("a", 3) yields "a3".
    return prefix + std::to_string(n);
}

// Cells and dots are their panel's children in order.
template <std::size_t N> void collectChildren(std::string_view panel, std::array<int, N>& into) {
    const auto children = childrenOf(row(panel));
    // Only the first N children are taken; any further ones are ignored.
    for (std::size_t i = 0; i < N; ++i) {
        into[i] = children[i];
    }
}

template <std::size_t N> std::optional<int> indexIn(const std::array<int, N>& rows, int r) {
    const auto found = std::find(rows.begin(), rows.end(), r);
    if (found == rows.end()) {
        return std::nullopt;
    }
    // With duplicate rows, the position of the first match is returned.
    return static_cast<int>(found - rows.begin());
}

} // namespace

WindowRows::WindowRows() {
    for (int bit = 0; bit < bench::addressBitCount; ++bit) {
        addressLevels[static_cast<std::size_t>(bit)] = row(numbered("a", bit));
    }
    for (int bit = 0; bit < bench::dataBitCount; ++bit) {
        dataLevels[static_cast<std::size_t>(bit)] = row(numbered("d", bit));
    }
    collectChildren("mem1data", mem1Cells);
    collectChildren("mem2data", mem2Cells);
    collectChildren("scorePanl", dots);
    addressBus = {row("Shape16"), row("Shape23")};
    dataBus = row("Shape17");
    rwLevel = row("rw");
    readLabel = row("r");
    writeLabel = row("w");
    dec1 = row("dec1");
    dec2 = row("dec2");
    questionLbl = row("questionLbl");
    repEdt = row("repEdt");
    validBtn = row("validBtn");
    progressBar = row("ProgressBar2");
    textBtn = row("textBtn");
}

std::optional<int> WindowRows::cellIndex(bench::Chip chip, int r) const {
    // A chip other than Mem1 searches mem2Cells.
    return indexIn(cells(chip), r);
}

std::optional<int> WindowRows::dotIndex(int r) const {
    return indexIn(dots, r);
}

} // namespace window
