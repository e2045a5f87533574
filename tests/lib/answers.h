#pragma once

#include "bench/memsystem.h"

#include <optional>
#include <string>
#include <vector>

// The good answer to each of the 42 questions, as a learner gives it, read
// from tests/data/answers.txt: the one copy the engine's, the Qt window's and
// the page's tests share. Each field present is one step, taken in the order
// of the fields.
namespace answers {

enum class Phase { Read, Write };

struct Answer {
    int k = 0;
    // Written first, bit by bit, at each address: the byte writeValue.
    std::vector<int> writeAddresses;
    bench::Byte writeValue = 0;
    // Then the address bus set here, in read phase (A5 is bit 5). A byte to
    // show is looked up in the start images: its one cell's address.
    std::optional<int> address;
    // Or A5 alone set to this level, the other lines as they are.
    std::optional<bench::Level> a5;
    // Then this phase selected.
    std::optional<Phase> phase;
    // Then typed in the answer box, in place of what it holds.
    std::optional<std::string> text;
};

// k = 1..42. A file that cannot be read, or a line that says something else
// than the above, stops the program with the file's name and the line.
const Answer& answer(int k);

// The system address of the one cell of the start images holding `value`;
// -1 when no cell or more than one holds it.
int addressHolding(bench::Byte value);

} // namespace answers
