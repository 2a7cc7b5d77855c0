/*
 * Formats strings and numbers as JSON text. WriteFixed6 takes an integer route for ordinary floats
 * and falls back on JsonFixed6 for huge or non-finite ones, so both print the same six decimals.
 */
#include "app/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace quibra {

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    // Unsigned, so that UTF-8 bytes from 0x80 up don't compare as negative, below 0x20, and get
    // escaped; they pass through unchanged.
    const auto u = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\r') {
      out += "\\r";
    } else if (ch == '\t') {
      out += "\\t";
    } else if (u < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
      out += buffer;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string JsonFixed6(double value) {
  if (!std::isfinite(value)) return "null";  // JSON has no infinity
  // Correctly rounded, as printf's "%.6f" is.
  char buffer[400];
  // The longest finite double takes 309 digits, a sign, the point and six decimals, 317
  // characters, so the conversion can't run out of room.
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  return std::string(buffer, end.ptr);
}

char* WriteFixed6(char* out, float value) {
  // A float times a million is exact in a double (24 + 20 bits), so rounding
  // that product half to even is what printf's "%.6f" does to the float.
  const double scaled = static_cast<double>(value) * 1e6;
  // 9e18 lies just under the largest long long (about 9.22e18), so llrint below stays in range.
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 9e18) {
    const std::string text = JsonFixed6(value);
    return std::copy(text.begin(), text.end(), out);
  }
  const long long units = std::llrint(scaled);
  const unsigned long long magnitude = units < 0 ? 0ull - static_cast<unsigned long long>(units)
                                                 : static_cast<unsigned long long>(units);
  // A negative value that rounds to zero keeps its sign, as with printf: -1e-7 gives "-0.000000".
  if (units < 0 || (units == 0 && std::signbit(scaled))) *out++ = '-';
  out = std::to_chars(out, out + 20, magnitude / 1000000).ptr;
  *out++ = '.';
  unsigned long long fraction = magnitude % 1000000;
  // Filled from the last digit back, which keeps leading zeros: 0.05 makes 50000 units, written as
  // "050000" after the point.
  for (int i = 5; i >= 0; --i, fraction /= 10) out[i] = static_cast<char>('0' + fraction % 10);
  return out + 6;
}

JsonOut& JsonOut::Fixed6(float value) {
  char text[kFixed6Chars];
  return *this << std::string_view(text, static_cast<std::size_t>(WriteFixed6(text, value) - text));
}

std::string JsonNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

}  // namespace quibra
