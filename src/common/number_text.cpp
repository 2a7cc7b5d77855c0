/*
 * Turns numbers into caption text and typed text back into numbers. PercentText floors its value
 * and formats it through SignedFloatText, which like SignedText keeps the first position for a
 * blank or a minus; RoundHalfEven and ParseNumber stand alone. No function keeps state between
 * calls.
 */
#include "common/number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quibra {

std::string SignedText(long long value) {
  std::string text = std::to_string(value);
  return value < 0 ? text : " " + text;
}

std::string SignedFloatText(float value) {
  // Shortest digits that read back to the same float.
  char buffer[64];
  int length = 0;
  // Nine significant digits tell any two floats apart, so a finite value always finds a text that
  // reads back exactly: 33.3f gives "3e+01", "33", then "33.3" and stops.
  for (int precision = 1; precision <= 9; ++precision) {
    length = std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  std::string digits(buffer, static_cast<std::size_t>(length));
  // Plain notation instead of an exponent for the values a caption shows.
  if (digits.find('e') != std::string::npos) {
    // 100 leaves the loop as "1e+02". Here it becomes "100.000000000", and the point stops the
    // stripping of zeros before it reaches those of "100".
    std::snprintf(buffer, sizeof buffer, "%.9f", static_cast<double>(value));
    digits = buffer;
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
  }
  bool negative = !digits.empty() && digits.front() == '-';
  if (negative) digits.erase(0, 1);
  // The sign is already off, so -0.5 and 0.5 both become ".5"; a lone "0" keeps its digit.
  if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
  return (negative ? "-" : " ") + digits;
}

std::string PercentText(float p) {
  const float permille = 1000.0f * p;  // single precision, as mineProb is stored
  // + 0 turns a negative zero into zero.
  const float percent = static_cast<float>(std::floor(permille) / 10.0) + 0.0f;
  return SignedFloatText(percent);
}

double RoundHalfEven(double value) {
  double floor = std::floor(value);
  double diff = value - floor;
  if (diff < 0.5) return floor;
  if (diff > 0.5) return floor + 1.0;
  // fmod keeps the sign of floor, -1 for an odd negative one, so the test is against 0 and not 1.
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

std::optional<double> ParseNumber(std::string_view text) {
  auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // from_chars accepts no sign of its own beyond '-', and no "inf"/"nan" we want.
  if (text.empty() ||
      !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
    return std::nullopt;
  double value = 0.0;
  // Parsing can succeed and still stop early, as after the 12 of "12a"; the comparison of end
  // refuses such leftovers.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return negative ? -value : value;
}

}  // namespace quibra
