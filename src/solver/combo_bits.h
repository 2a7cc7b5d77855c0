// Combination strings of the enumeration: one character per listed cell.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quibra {

// `number` in base 2, most significant digit first, padded with "0" on the
// left to `length` characters: "1" is a safe cell, "0" a mine.
std::string ComboBits(std::uint64_t number, int length);

// The number of "0" characters: the mines that a combination places.
int CountZeros(std::string_view text);

}  // namespace quibra
