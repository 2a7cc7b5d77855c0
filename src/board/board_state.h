// The board: as the reader read it, the reader's memory between reads, and
// the solution the solver gave it. Each part has one writer: the reader
// writes the read and its memory, the solver the solution, and the program
// resets them.
#pragma once

#include <cstdint>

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

// The board as read from one capture. Columns 0..cols+1, rows 0..rows+1: the
// board with a spare ring.
struct BoardRead {
  // Where the board lies in the capture and its size: the one place the
  // board's size is kept.
  BoardGeometry geometry;
  Grid<bool> revealed;
  Grid<std::int16_t> clue;
  // Open cells whose number is still to be used; the solver works on a copy.
  Grid<bool> pending;
  Grid<bool> frontier;
  // Cells the last read could not read, left as the read before had them: a
  // cell kept closed here may be open, so no click is advised on one.
  Grid<bool> unread;
  // The read met an exploded mine: the game is lost.
  bool gameOver = false;

  int Cols() const { return geometry.cols; }
  int Rows() const { return geometry.rows; }
  bool OnBoard(int col, int row) const {
    return col >= 1 && row >= 1 && col <= geometry.cols && row <= geometry.rows;
  }
};

// What the reader keeps from one read to the next: the numbers and the open
// cells it read last (to tell whether any changed) and the board size its
// grids were made for.
struct ReaderMemory {
  Grid<std::int16_t> prevClue;
  Grid<bool> prevRevealed;
  int sizedCols = 0;
  int sizedRows = 0;
};

// What the solver found: a mark per closed cell, a mine probability per cell
// (columns 0..cols, rows 0..rows: one smaller than the read's grids), and
// what the marks cannot show.
struct Solution {
  Grid<std::int16_t> mark;
  Grid<float> mineProb;
  SolveFindings findings;
};

// The board being solved: as read, with its solution.
struct BoardState : BoardRead, Solution {
  BoardState();
};

// Takes the size and place of a board found in a capture. Resets nothing.
void ApplyGeometry(BoardState& board, const BoardGeometry& geometry);

// Fresh `revealed` (all false) and `mark` (all 0) at the current board size;
// records that size in the reader's memory; no findings.
void ResetMarks(BoardState& board, ReaderMemory& memory);

// The reader's memory of a board of that size that was never read: no
// numbers, nothing open.
void ForgetReads(ReaderMemory& memory, int cols, int rows);

// Fresh grids of every kind at the current board size, mineProb all -1, the
// reader's memory forgotten, then ResetMarks.
void ResetBoard(BoardState& board, ReaderMemory& memory);

}  // namespace quibra
