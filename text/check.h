#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace text {

// CRC-32 as zip and PNG compute it (reflected, polynomial 0xEDB88320): it
// catches any change of up to 32 bits in a row, a cut or a swap.
std::uint32_t crc32(std::string_view text);

// The CRC-32 of `text` as eight upper-case hexadecimal digits.
std::string crc32Text(std::string_view text);

} // namespace text
