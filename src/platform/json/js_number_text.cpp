/*
 * Produces JavaScript's String(number) text. It takes the shortest round-trip digits and the
 * exponent from std::to_chars in scientific form, then lays them out by where the decimal point
 * falls.
 */
#include "platform/json/js_number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

void AppendJsNumberText(std::string& out, double value) {
    // Both zeros print "0".
    if (value == 0) {
        out += '0';
        return;
    }
    if (!std::isfinite(value)) {
        out += std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    // Shortest round-trip form "[-]d[.ddd]e(+|-)xx" gives the digits and the exponent.
    char buffer[40];
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    const char* p = buffer;
    if (*p == '-') {
        out += '-';
        ++p;
    }
    const char* e = std::find(p, end, 'e');
    std::string digits(p, e);
    if (digits.size() > 1) {
        digits.erase(1, 1);  // the point after the first digit
    }
    int exponent = 0;
    // from_chars rejects a leading '+', so it is skipped; "e-07" is read with its minus.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);

    const int k = static_cast<int>(digits.size());
    // For example, 123.45 is "1.2345e+02": digits "12345", exponent 2, n 3, so the second branch
    // writes "123.45".
    const int n = exponent + 1;  // position of the point relative to the digits
    // 100 is "1e+02": k 1 and n 3, so "1" is followed by two zeros.
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out.append(digits, 0, static_cast<std::size_t>(n));
        out += '.';
        out.append(digits, static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'e';
        out += n - 1 < 0 ? '-' : '+';
        char expBuffer[8];
        char* expEnd = std::to_chars(expBuffer, expBuffer + sizeof expBuffer, std::abs(n - 1)).ptr;
        out.append(expBuffer, expEnd);
    }
}
