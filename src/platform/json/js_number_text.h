#pragma once

#include <string>

// Appends the text JavaScript's String(number) gives: the shortest digits that read back as
// the same double, laid out plainly from 1e-6 up to below 1e21 ("100", "0.000001"), with an
// exponent outside that range ("1e+21", "1.5e-7"). Negative zero is "0".
void AppendJsNumberText(std::string& out, double value);
