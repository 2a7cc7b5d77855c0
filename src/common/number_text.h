// Number formatting and rounding shared by every layer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quibra {

// Decimal text of an integer as the program shows numbers in messages and
// captions: a non-negative number gets one leading blank in the sign position
// (" 10"), a negative one its minus sign ("-5").
std::string SignedText(long long value);

// Decimal text of a single-precision value in the same form: leading blank or
// minus sign, shortest text that gives the value back in single precision, no
// zero before the point of a value below 1 (" .7", " 33.3", " 100").
std::string SignedFloatText(float value);

// A probability as a percentage floored to a tenth, in the form above and
// never "-0" (0.1239 -> " 12.3").
std::string PercentText(float probability);

// Nearest integer with exact halves going to the even neighbour (8.5 -> 8,
// 9.5 -> 10, -0.5 -> 0).
double RoundHalfEven(double value);

// A text read as a number: optional blanks around one decimal number (sign,
// digits, optional fraction and exponent). Anything else, and values that are
// not finite, give no number.
std::optional<double> ParseNumber(std::string_view text);

}  // namespace quibra
