// Just enough JSON for the command-line tools' output.
#pragma once

#include <string>
#include <string_view>

namespace quibra {

// A JSON string literal of UTF-8 text.
std::string JsonString(std::string_view text);

// A number with exactly six decimals.
std::string JsonFixed6(double value);

// A number in its shortest form of up to ten significant digits.
std::string JsonNumber(double value);

inline const char* JsonBool(bool value) {
  return value ? "true" : "false";
}

}  // namespace quibra
