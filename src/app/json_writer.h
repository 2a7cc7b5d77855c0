// Just enough JSON for the command-line tools' output.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdlib>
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

// The most characters WriteFixed6 writes: JsonFixed6 of the largest float
// (39 digits, the point and six decimals) with its sign.
constexpr int kFixed6Chars = 48;

// A float with exactly six decimals, as JsonFixed6 writes it, into `out`;
// gives the end of what it wrote (at most kFixed6Chars characters).
char* WriteFixed6(char* out, float value);

// Text appended as a stream would write it, without a stream's cost: a long
// output (every cell of a board) is built in one string.
class JsonOut {
 public:
  JsonOut() { text_.reserve(1 << 14); }
  JsonOut& operator<<(std::string_view text) {
    text_.append(text);
    return *this;
  }
  JsonOut& operator<<(const char* text) { return *this << std::string_view(text); }
  JsonOut& operator<<(const std::string& text) { return *this << std::string_view(text); }
  JsonOut& operator<<(char c) {
    text_.push_back(c);
    return *this;
  }
  JsonOut& operator<<(long long value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text_.append(digits, end);
    return *this;
  }
  JsonOut& operator<<(int value) { return *this << static_cast<long long>(value); }
  JsonOut& operator<<(short value) { return *this << static_cast<long long>(value); }
  JsonOut& operator<<(unsigned value) { return *this << static_cast<long long>(value); }
  // A float with exactly six decimals, as JsonFixed6 writes it.
  JsonOut& Fixed6(float value);
  // Text already formatted, from `begin` to `end`.
  JsonOut& Append(const char* begin, const char* end) {
    text_.append(begin, end);
    return *this;
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

}  // namespace quibra
