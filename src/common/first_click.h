// How a game keeps its first click off a mine.
#pragma once

namespace quibra {

// The classic game moves a mine under the first click to the first free cell
// in reading order (what the assistant models); the rule that published
// solvers play by moves it to a free cell drawn uniformly, which leaves the
// other mines uniform.
enum class FirstClickRule { kWinmine, kUniform };

}  // namespace quibra
