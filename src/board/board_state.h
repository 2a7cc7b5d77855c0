// The board state that the reader, the solver and the overlay share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "board/geometry.h"
#include "board/grid.h"
#include "board/solve_findings.h"

namespace quibra {

// Mark values of a closed cell.
constexpr std::int16_t kMarkUnknown = 0;
constexpr std::int16_t kMarkMine = -1;
constexpr std::int16_t kMarkSafe = 1;

// mineProb of a cell with no value.
constexpr float kNoProb = -1.0f;

// The two layout variants of the game window.
constexpr std::int16_t kLayout98 = 98;
constexpr std::int16_t kLayout2000 = 2000;

// The largest board the state holds.
constexpr int kMaxCols = 30;
constexpr int kMaxRows = 24;

// The board as read and solved: its size and place, the grids, the marks and
// what the solve found. `prevClue`, `sizedCols` and `sizedRows` are the
// reader's memory of its last read.
struct BoardState {
  std::int16_t boardCols = 0;
  std::int16_t boardRows = 0;
  // Columns 0..boardCols+1, rows 0..boardRows+1: the board with a spare ring.
  Grid<bool> revealed;
  Grid<std::int16_t> clue;
  Grid<std::int16_t> mark;
  Grid<std::int16_t> prevClue;
  std::int16_t sizedCols = 0;
  std::int16_t sizedRows = 0;
  Grid<bool> frontier;
  Grid<bool> pending;
  // Columns 0..boardCols, rows 0..boardRows: one smaller than the other grids.
  Grid<float> mineProb;
  std::int16_t layoutVer = kLayout98;
  // The board as the locator found it in the last capture, when the fixed
  // geometry of layoutVer did not fit it.
  std::optional<BoardGeometry> located;
  // What the last solve found beyond the marks; cleared with them.
  SolveFindings findings;
  // The read met an exploded mine: the game is lost.
  bool gameOver = false;
  // Bumped by every ResetBoard: a long computation that lets events run
  // compares it to see whether a nested pass replaced the board meanwhile.
  std::uint32_t generation = 0;

  BoardState();

  bool OnBoard(int col, int row) const {
    return col >= 1 && row >= 1 && col <= boardCols && row <= boardRows;
  }
};

// The geometry of the board in the capture: the located one, else the fixed
// geometry of layoutVer at the current board size.
BoardGeometry GeometryOf(const BoardState& board);

// Takes the size of a board found in a capture, and its place when that is not
// the fixed place of layoutVer. Resets nothing.
void ApplyGeometry(BoardState& board, const BoardGeometry& geometry);

// Fresh `revealed` (all false) and `mark` (all 0) at the current board size;
// records that size in sizedCols and sizedRows; no findings.
void ResetMarks(BoardState& board);

// Fresh grids of every kind at the current board size, mineProb all -1, then
// ResetMarks; a new generation.
void ResetBoard(BoardState& board);

}  // namespace quibra
