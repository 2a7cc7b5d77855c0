#include "reader/read_board.h"

#include <string>

#include "board/game_colours.h"
#include "board/geometry.h"

namespace quibra {
namespace {

using namespace game_colour;

// Number of an open cell whose corner is light gray. A blank cell clears
// pending and keeps its clue; a digit colour the table does not know leaves the
// cell open and pending with its old clue.
void ReadLightCornerCell(BoardState& b, const Image& img, int c, int r, Point corner) {
  const Colour digit = img.Sample(corner.x + 6, corner.y + 11);
  std::int16_t value = -1;
  switch (digit) {
    case kBlue:
      value = 1;
      break;
    case kGreen:
      value = 2;
      break;
    case kRed:
      value = 3;
      break;
    case kMaroon:
      value = 5;
      break;
    case kTeal:
      value = 6;
      break;
    case kPurple:
      value = 7;
      break;
    case kBlack:
      value = 8;
      break;
    case kLightGray:
      if (img.Sample(corner.x + 9, corner.y + 11) == kNavy) {
        value = 4;
      } else {
        b.pending(c, r) = false;  // a blank cell: nothing left to use
      }
      break;
    default:
      break;  // unknown digit colour: the cell stays open and pending
  }
  if (value >= 0) b.clue(c, r) = value;
}

// Number of an open cell whose corner is gray. Unknown sample colours are shown
// in a message box and the cell keeps its old clue.
void ReadDarkCornerCell(BoardState& b, const Image& img, int c, int r, Point corner,
                        ReaderWindow& window) {
  const Colour digit = img.Sample(corner.x + 6, corner.y + 11);
  std::int16_t value = -1;
  if (digit == kBlue)
    value = 1;
  else if (digit == kGreen || digit == kGreen2 || digit == kGreen3)
    value = 2;
  else if (digit == kRed)
    value = 3;
  else if (digit == kMaroon || digit == kMaroon2 || digit == kMaroon3)
    value = 5;
  else if (digit == kTeal)
    value = 6;
  else if (digit == kBlack)
    value = 7;
  else if (digit == kGray || digit == kGray2)
    value = 8;
  else if (digit == kLightGray) {
    const Colour upper = img.Sample(corner.x + 6, corner.y + 4);
    if (upper == kLightGray)
      value = 0;
    else if (upper == kNavy)
      value = 4;
    else if (upper == kBlack)
      value = 7;
    else
      window.ShowMessage(std::to_string(upper));  // then the cell is skipped
  } else {
    window.ShowMessage(std::to_string(digit));
  }
  if (value >= 0) b.clue(c, r) = value;
}

}  // namespace

bool ReadBoard(BoardState& b, const Image& capture, ReaderWindow& window) {
  for (int c = 1; c <= b.boardCols; ++c)
    for (int r = 1; r <= b.boardRows; ++r) {
      b.pending(c, r) = true;
      b.frontier(c, r) = false;
    }
  b.gameOver = false;

  // Bounds are read afresh on every step: a message box lets other events run.
  for (int r = 1; r <= b.boardRows; ++r) {
    for (int c = 1; c <= b.boardCols; ++c) {
      const Point corner = CellCorner(c, r, b.layoutVer);
      const Colour k = capture.Sample(corner.x, corner.y);
      if (k == kLightGray) {
        b.revealed(c, r) = true;
        ReadLightCornerCell(b, capture, c, r, corner);
      } else if (k == kGray || k == kGray2) {
        b.revealed(c, r) = true;
        ReadDarkCornerCell(b, capture, c, r, corner, window);
      } else if (k == kWhite) {
        b.revealed(c, r) = false;
        b.pending(c, r) = false;
      } else if (k == kRed) {
        window.SetProbLabelCaption(kDeadCaption);
        b.gameOver = true;
        ResetBoard(b);
        return false;
      }
      // Any other corner colour: not recognised, left as a closed cell.
    }
  }

  bool changed = false;
  for (int c = 1; c <= b.boardCols && !changed; ++c)
    for (int r = 1; r <= b.boardRows && !changed; ++r) changed = b.clue(c, r) != b.prevClue(c, r);
  if (changed) {
    window.ShowBackground(capture);
    FindFrontier(b);
    for (int c = 1; c <= b.boardCols; ++c)
      for (int r = 1; r <= b.boardRows; ++r) b.prevClue(c, r) = b.clue(c, r);
  }
  return changed;
}

void FindFrontier(BoardState& b) {
  for (int c = 1; c <= b.boardCols; ++c)
    for (int r = 1; r <= b.boardRows; ++r) {
      if (b.revealed(c, r)) continue;
      for (int k = c - 1; k <= c + 1; ++k)
        for (int l = r - 1; l <= r + 1; ++l)
          if (b.OnBoard(k, l) && b.revealed(k, l)) b.frontier(c, r) = true;
    }
}

}  // namespace quibra
