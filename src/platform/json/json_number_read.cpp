#include "platform/json/json_number_read.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The power of ten of the literal's first significant digit, clamped far beyond the double
// range; only its sign matters. Called only for literals whose mantissa is not zero.
std::int64_t LeadingPowerOfTen(std::string_view literal) {
    constexpr std::int64_t kFar = std::int64_t{1} << 40;
    std::size_t pos = literal[0] == '-' ? 1 : 0;
    std::int64_t power = 0;
    bool significant = false;
    for (; pos < literal.size() && IsDigit(literal[pos]); ++pos) {
        significant = significant || literal[pos] != '0';
        power += significant ? 1 : 0;
    }
    --power;  // the first significant digit of the integer part stands for 10^(count - 1)
    if (!significant && pos < literal.size() && literal[pos] == '.') {
        power = -1;
        for (++pos; pos < literal.size() && literal[pos] == '0'; ++pos) {
            --power;
        }
    }
    while (pos < literal.size() && literal[pos] != 'e' && literal[pos] != 'E') {
        ++pos;
    }
    if (pos == literal.size()) {
        return power;
    }
    ++pos;
    const bool negative = literal[pos] == '-';
    if (literal[pos] == '-' || literal[pos] == '+') {
        ++pos;
    }
    std::int64_t exponent = 0;
    for (; pos < literal.size() && exponent < kFar; ++pos) {
        exponent = exponent * 10 + (literal[pos] - '0');
    }
    return power + (negative ? -exponent : exponent);
}

}  // namespace

double ReadJsonDouble(std::string_view literal) {
    double value = 0;
    const auto [end, error] =
        std::from_chars(literal.data(), literal.data() + literal.size(), value);
    if (error != std::errc::result_out_of_range) {
        return value;
    }
    // from_chars leaves value alone when the result would be infinite or zero.
    const bool negative = literal[0] == '-';
    const double magnitude =
        LeadingPowerOfTen(literal) >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
}
