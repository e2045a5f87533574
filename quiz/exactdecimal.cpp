#include "quiz/exactdecimal.h"

#include "contract/precondition.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace quiz {

namespace {

// An unsigned integer of up to 900 decimal digits, in base 10^9, lowest limb
// first: room for 2^53 × 5^1074 (767 digits), the largest product below.
class BigDecimal {
public:
    explicit BigDecimal(std::uint64_t value) {
        do {
            limbs_[size_++] = static_cast<std::uint32_t>(value % base);
            value /= base;
        } while (value != 0);
    }

    // `factor` is at most 2^32 - 1, so that each step's product and carry
    // stay below 2^64.
    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product % base);
            carry = product / base;
        }
        while (carry != 0) {
            EXPECTS(size_ < limbs_.size());
            limbs_[size_++] = static_cast<std::uint32_t>(carry % base);
            carry /= base;
        }
    }

    void multiplyByPower(std::uint32_t factor, std::uint32_t largestStep, int stepExponent,
                         int exponent) {
        for (; exponent >= stepExponent; exponent -= stepExponent) {
            multiply(largestStep);
        }
        for (; exponent > 0; --exponent) {
            multiply(factor);
        }
    }

    std::string text() const {
        std::string out = std::to_string(limbs_[size_ - 1]);
        for (std::size_t i = size_ - 1; i-- > 0;) {
            const std::string limb = std::to_string(limbs_[i]);
            out.append(9 - limb.size(), '0');
            out += limb;
        }
        return out;
    }

private:
    static constexpr std::uint64_t base = 1'000'000'000;
    std::array<std::uint32_t, 100> limbs_{};
    std::size_t size_ = 0;
};

} // namespace

ExactDecimal exactDecimal(double value) {
    EXPECTS(std::isfinite(value));
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);

    // value = significand × 2^binaryExponent, exactly.
    const int biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t significand =
        biasedExponent == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int binaryExponent = (biasedExponent == 0 ? 1 : biasedExponent) - 1075;

    ExactDecimal decimal{.negative = (bits >> 63) != 0, .digits = std::string(1, '0')};
    if (significand == 0) {
        return decimal;
    }
    // A negative power of two is a power of five over the same power of ten:
    // m × 2^-k = m × 5^k × 10^-k.
    BigDecimal whole(significand);
    int decimalPlaces = 0;
    if (binaryExponent >= 0) {
        whole.multiplyByPower(2, 1U << 31, 31, binaryExponent);
    } else {
        whole.multiplyByPower(5, 1'220'703'125U, 13, -binaryExponent); // 5^13
        decimalPlaces = -binaryExponent;
    }
    decimal.digits = whole.text();
    decimal.exponent = static_cast<int>(decimal.digits.size()) - 1 - decimalPlaces;
    decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
    return decimal;
}

} // namespace quiz
