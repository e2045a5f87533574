#include "bench/celltext.h"

#include "contract/precondition.h"

namespace bench {

int cellTextPosition(int bit) {
    EXPECTS(bit >= 0 && bit < 8);
    // D7 stands first; the double blank between D4 and D3 shifts the low nibble by one.
    const int fromLeft = 7 - bit;
    return 2 * fromLeft + (fromLeft >= 4 ? 1 : 0);
}

std::string cellText(Byte value) {
    std::string text(16, ' ');
    for (int bit = 0; bit < 8; ++bit) {
        text[static_cast<std::size_t>(cellTextPosition(bit))] = ((value >> bit) & 1) ? '1' : '0';
    }
    return text;
}

} // namespace bench
