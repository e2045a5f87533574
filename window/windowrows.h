#pragma once

#include "bench/memsystem.h"
#include "quiz/questionnaire.h"

#include <array>
#include <optional>

namespace window {

// The rows of the controls the window's rules speak of, looked up once in
// the control table by name.
struct WindowRows {
    WindowRows();

    // The cell a row shows, and the dot a row is; empty for other rows.
    std::optional<int> cellIndex(bench::Chip chip, int row) const;
    std::optional<int> dotIndex(int row) const;
    const std::array<int, bench::cellsPerChip>& cells(bench::Chip chip) const {
        return chip == bench::Chip::Mem1 ? mem1Cells : mem2Cells;
    }

    std::array<int, bench::addressBitCount> addressLevels{}; // a0..a5
    std::array<int, bench::dataBitCount> dataLevels{};       // d0..d7
    std::array<int, bench::cellsPerChip> mem1Cells{};
    std::array<int, bench::cellsPerChip> mem2Cells{};
    std::array<int, quiz::questionCount> dots{};
    std::array<int, 2> addressBus{}; // Shape16, Shape23
    int dataBus = 0;                 // Shape17
    int rwLevel = 0;
    int readLabel = 0;
    int writeLabel = 0;
    int dec1 = 0;
    int dec2 = 0;
    int questionLbl = 0;
    int repEdt = 0;
    int validBtn = 0;
    int progressBar = 0;
    int textBtn = 0;
};

} // namespace window
