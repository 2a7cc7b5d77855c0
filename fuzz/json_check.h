// A strict check of the JSON the analyse tool writes: one value, nothing
// after it, numbers as JSON writes them (no inf, no nan).
#pragma once

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace quibra::fuzz {

// Recursive descent over one cursor: each method moves at_ past what it accepts. After a failure
// the cursor may stand anywhere, since nothing goes back; the failure passes straight up to
// Valid().
class JsonCheck {
 public:
  explicit JsonCheck(std::string_view text) : s_(text) {}
  bool Valid() {
    if (!Value()) return false;
    Blanks();
    // Anything but blanks after the value leaves the cursor short of the end, so "{} x" is
    // refused.
    return at_ == s_.size();
  }

 private:
  void Blanks() {
    while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) ++at_;
  }
  bool Eat(char c) {
    Blanks();
    if (at_ < s_.size() && s_[at_] == c) return ++at_, true;
    return false;
  }
  bool Word(std::string_view w) {
    // substr needs at_ within the text; Value() calls this only when a character is left. A word
    // cut off by the end compares unequal.
    if (s_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }
  bool String() {
    if (!Eat('"')) return false;
    while (at_ < s_.size() && s_[at_] != '"') {
      if (static_cast<unsigned char>(s_[at_]) < 0x20) return false;
      // The backslash takes the next character with it, so that \" does not end the string. If the
      // text ends in a backslash, at_ lands one past the end, and the test after the loop refuses
      // it.
      if (s_[at_] == '\\') ++at_;
      ++at_;
    }
    return at_ < s_.size() && s_[at_++] == '"';
  }
  bool Number() {
    const std::size_t start = at_;
    if (at_ < s_.size() && s_[at_] == '-') ++at_;
    std::size_t digits = 0;
    while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) ++at_, ++digits;
    // At least one digit is needed, so "-", "inf" and "-inf" fail here; "nan" already fails among
    // the words.
    if (digits == 0) return false;
    if (at_ < s_.size() && s_[at_] == '.') {
      ++at_;
      digits = 0;
      while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) ++at_, ++digits;
      if (digits == 0) return false;
    }
    if (at_ < s_.size() && (s_[at_] == 'e' || s_[at_] == 'E')) {
      ++at_;
      if (at_ < s_.size() && (s_[at_] == '+' || s_[at_] == '-')) ++at_;
      digits = 0;
      while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) ++at_, ++digits;
      if (digits == 0) return false;
    }
    return at_ > start;
  }
  bool Value() {
    // Bounds the recursion: 64 values may lie inside one another, the 65th is refused. The count
    // is not taken back then, as the refusal ends the whole check.
    if (++depth_ > 64) return false;
    Blanks();
    bool ok = false;
    if (at_ >= s_.size()) {
      ok = false;
    } else if (s_[at_] == '{') {
      ++at_;
      ok = true;
      if (!Eat('}')) {
        do {
          Blanks();
          ok = String() && Eat(':') && Value();
        } while (ok && Eat(','));
        ok = ok && Eat('}');
      }
    } else if (s_[at_] == '[') {
      ++at_;
      ok = true;
      if (!Eat(']')) {
        // After a comma another value must follow: in "[1,]" the bracket reaches Number(), which
        // finds no digit.
        do ok = Value();
        while (ok && Eat(','));
        ok = ok && Eat(']');
      }
    } else if (s_[at_] == '"') {
      ok = String();
    } else if (s_[at_] == 't' || s_[at_] == 'f' || s_[at_] == 'n') {
      ok = Word("true") || Word("false") || Word("null");
    } else {
      ok = Number();
    }
    --depth_;
    return ok;
  }

  std::string_view s_;
  std::size_t at_ = 0;
  int depth_ = 0;
};

}  // namespace quibra::fuzz
