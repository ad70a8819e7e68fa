#pragma once

#include <string_view>

// The double a JSON number literal stands for, as JSON.parse reads it: correctly rounded,
// infinity above the largest double and zero (of the literal's sign) below the smallest.
// The literal must already match JSON's number grammar.
double ReadJsonDouble(std::string_view literal);
