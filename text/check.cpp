/*
 * Computes the standard reflected CRC-32 bit by bit, with no lookup table, and also renders it as
 * a fixed-width hexadecimal string.
 */
#include "text/check.h"

namespace text {

std::uint32_t crc32(std::string_view text) {
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char c : text) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) {
            // Zero minus the low bit is either all ones or all zeros, so the polynomial is XORed
            // in only when a 1 bit was shifted out.
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
        }
    }
    return ~crc;
}

std::string crc32Text(std::string_view text) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::uint32_t value = crc32(text);
    std::string out(8, '0');
    for (std::size_t i = out.size(); i-- > 0; value >>= 4) {
        out[i] = digits[value & 0xFU];
    }
    return out;
}

} // namespace text
