#include "reader/read_board.h"

#include <string>
#include <vector>

#include "board/block_walk.h"
#include "board/game_colours.h"
#include "board/geometry.h"
#include "reader/cell_classifier.h"
#include "reader/covered_cell.h"
#include "reader/mine_counter.h"
#include "reader/window_cover.h"

namespace quibra {
namespace {

using namespace game_colour;

// Where the colour tables look in a cell, from its top-left pixel: the digit
// sample (on every number but 4 and 7), the upper sample (on 4 and 7), the
// side sample (the light-corner 4's stem) and the exploded mine's red.
constexpr Point kDigitSample{6, 11}, kUpperSample{6, 4}, kSideSample{9, 11}, kInnerCorner{1, 1};
// Where a closed cell shows its flag's red pennant.
constexpr Point kFlagSample{5, 4};

Colour SampleAt(const Image& img, Point corner, Point offset) {
  return img.Sample(corner.x + offset.x, corner.y + offset.y);
}

std::string CellName(int c, int r) {
  std::string name(1, '(');
  name.append(std::to_string(c)).append(", ").append(std::to_string(r)).push_back(')');
  return name;
}

// The cells a read leaves unread, and how many it did not recognise; each
// is marked in the board's `unread`.
class UnreadTally {
 public:
  UnreadTally(BoardRead& board, ReadResult& read) : board_(board), read_(read) {}
  void Show(int c, int r, const std::string& unknownColour = {}) {
    Unrecognised(c, r);
    read_.unread.push_back({{c, r}, unknownColour});
  }
  // A cell not recognised that no message names (a corner colour the
  // tables do not know).
  void Unrecognised(int c, int r) {
    ++read_.unrecognised;
    board_.unread(c, r) = true;
  }

 private:
  BoardRead& board_;
  ReadResult& read_;
};

// A mine shown after a loss on an open cell: a black ball with a white gleam.
// No digit has white in it (the black 7 and 8 included), so a few white
// pixels among much black inside the cell are a mine, whether or not the
// exploded one is in the picture.
bool ShowsMine(const Image& img, Point corner) {
  // The ball covers the digit or the upper sample: no other cell is looked at.
  if (SampleAt(img, corner, kDigitSample) != kBlack &&
      SampleAt(img, corner, kUpperSample) != kBlack)
    return false;
  int white = 0, black = 0;
  for (int y = 2; y <= 13; ++y)
    for (int x = 2; x <= 13; ++x) {
      const Colour c = img.Sample(corner.x + x, corner.y + y);
      white += c == kWhite;
      black += c == kBlack;
    }
  return white >= 2 && black >= 20;
}

// Number of an open cell whose corner is light gray. A blank cell clears
// pending and keeps its clue. A digit colour the table does not know is shown
// in a message box; false then (the cell is not read).
bool ReadLightCornerCell(BoardRead& b, const Image& img, int c, int r, Point corner,
                         UnreadTally& tally) {
  const Colour digit = SampleAt(img, corner, kDigitSample);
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
      if (SampleAt(img, corner, kSideSample) == kNavy) {
        value = 4;
      } else {
        b.pending(c, r) = false;  // a blank cell: nothing left to use
      }
      break;
    default:
      tally.Show(c, r, std::to_string(digit));
      return false;
  }
  if (value >= 0) b.clue(c, r) = value;
  return true;
}

// Number of an open cell whose corner is gray. Unknown sample colours are shown
// in a message box; false then (the cell is not read).
bool ReadDarkCornerCell(BoardRead& b, const Image& img, int c, int r, Point corner,
                        UnreadTally& tally) {
  const Colour digit = SampleAt(img, corner, kDigitSample);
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
    const Colour upper = SampleAt(img, corner, kUpperSample);
    if (upper == kLightGray)
      value = 0;
    else if (upper == kNavy)
      value = 4;
    else if (upper == kBlack)
      value = 7;
    else
      tally.Show(c, r, std::to_string(upper));
  } else {
    tally.Show(c, r, std::to_string(digit));
  }
  if (value < 0) return false;
  b.clue(c, r) = value;
  return true;
}

// A blank cell of scaled or colour-shifted art, written once the whole board
// is read (see WriteBlanks).
struct Blank {
  int col, row;
  bool lightCorner;
};

// Cells of scaled or colour-shifted art that the whole board settles: the
// blanks, and the open cells whose number the pointer covers.
struct ArtReads {
  std::vector<Blank> blanks;
  std::vector<CellPos> numberCovered;
  std::vector<CellPos> unread;
  int flags = 0, maybeFlags = 0;
};

// One cell of a board whose art is scaled or colour-shifted, classified as
// `cell`, written as the colour tables write the same cell at 16 pixels.
// False when the game is lost.
bool ReadArtCell(BoardRead& b, const Image& capture, const BoardGeometry& g, int c, int r,
                 CellReading cell, UnreadTally& messages, ArtReads& reads) {
  // A cell the pointer or a highlight partly covers, in a recording.
  if (cell.art == CellArt::kUnknown) cell = ClassifyCoveredCell(SampleCell(capture, g, c, r));
  switch (cell.art) {
    case CellArt::kClosed:
      b.revealed(c, r) = false;
      b.pending(c, r) = false;
      reads.flags += cell.flagged;
      reads.maybeFlags += cell.maybeFlagged;
      break;
    case CellArt::kOpen:
      b.revealed(c, r) = true;
      if (cell.number > 0)
        b.clue(c, r) = static_cast<std::int16_t>(cell.number);
      else
        reads.blanks.push_back({c, r, cell.lightCorner});
      break;
    case CellArt::kOpenNumberCovered:
      reads.numberCovered.push_back({c, r});
      break;
    case CellArt::kExploded:
    case CellArt::kMine:
    case CellArt::kWrongFlag:
      return false;
    case CellArt::kUnknown:
      reads.unread.push_back({c, r});
      messages.Show(c, r);  // left as a cell not recognised
      break;
  }
  return true;
}

bool Holds(const std::vector<CellPos>& cells, int c, int r) {
  for (const CellPos& cell : cells)
    if (cell.col == c && cell.row == r) return true;
  return false;
}

// An open cell whose every neighbour is open counts no mine: a blank, whatever
// covers its middle. Any other covered number is not known, and the cell is
// left as one not recognised.
void SettleCoveredNumbers(BoardRead& b, UnreadTally& messages, ArtReads& reads) {
  for (const CellPos& cell : reads.numberCovered) {
    bool allOpen = true;
    ForEachInBlock(b, cell.col, cell.row, [&](int k, int l) {
      const bool open =
          Holds(reads.numberCovered, k, l) || (!Holds(reads.unread, k, l) && b.revealed(k, l));
      allOpen = allOpen && open;
    });
    if (allOpen) {
      b.revealed(cell.col, cell.row) = true;
      reads.blanks.push_back({cell.col, cell.row, false});
    } else {
      messages.Show(cell.col, cell.row);
    }
  }
}

// A blank cell next to a closed one is a closed cell held down by the mouse
// button (the game opens every neighbour of a blank); the others are written
// as the colour tables write a blank.
void WriteBlanks(BoardRead& b, const std::vector<Blank>& blanks) {
  // Decided from the cells as read, before any blank is written: a blank
  // taken for a pressed cell is no raised cell beside the next one (one
  // misread raised cell would close a whole open area).
  std::vector<bool> pressedBlanks;
  pressedBlanks.reserve(blanks.size());
  for (const Blank& blank : blanks) {
    bool pressed = false;
    ForEachInBlock(b, blank.col, blank.row, [&](int k, int l) {
      pressed = pressed || (!b.revealed(k, l) && !b.pending(k, l));
    });
    pressedBlanks.push_back(pressed);
  }
  for (std::size_t i = 0; i < blanks.size(); ++i) {
    const Blank& blank = blanks[i];
    if (pressedBlanks[i]) {
      b.revealed(blank.col, blank.row) = false;
      b.pending(blank.col, blank.row) = false;
    } else if (blank.lightCorner) {
      b.pending(blank.col, blank.row) = false;
    } else {
      b.clue(blank.col, blank.row) = 0;
    }
  }
}

}  // namespace

std::vector<std::string> ReadMessages(const ReadResult& read) {
  std::vector<std::string> messages;
  if (!read.readByArt) {
    for (const UnreadCell& cell : read.unread) messages.push_back(cell.unknownColour);
    return messages;
  }
  if (read.unread.empty()) return messages;
  std::string text = kUnreadCellsText;
  for (std::size_t i = 0; i < read.unread.size() && i < 12; ++i) {
    const UnreadCell& cell = read.unread[i];
    text.append(" ").append(CellName(cell.cell.col, cell.cell.row));
    if (!cell.unknownColour.empty()) text.append(" ").append(cell.unknownColour);
  }
  if (read.unread.size() > 12) text += " …";
  messages.push_back(text);
  return messages;
}

ReadResult ReadBoard(BoardRead& b, ReaderMemory& memory, const Image& capture,
                     const ClassifiedCells* classified) {
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r) {
      b.pending(c, r) = true;
      b.frontier(c, r) = false;
      b.unread(c, r) = false;
    }
  b.gameOver = false;

  const BoardGeometry& geometry = b.geometry;
  ReadResult read;
  read.readByArt = !geometry.exactArt || !geometry.IsFixed();
  read.mineCounter = ReadMineCounter(capture, geometry);
  UnreadTally messages(b, read);
  ArtReads artReads;
  // A lost game ends the read: what the fixed place had already met is
  // still said, a located board's gathered names are not, and no count of
  // unrecognised cells stands.
  const auto lost = [&] {
    b.gameOver = true;
    read.lost = true;
    read.unrecognised = 0;
    if (read.readByArt) read.unread.clear();
    return read;
  };
  if (classified && !classified->Of(geometry)) classified = nullptr;
  // A board read by its art: every cell's class, its open cells kept to one art.
  ClassifiedCells art;
  if (!geometry.exactArt) {
    if (classified) {
      // The locator's count stops at its first try that recognises enough
      // cells: the cells across dropped lines are read here.
      art = *classified;
      ReadAcrossDroppedLines(capture, geometry, art.cells);
    } else {
      art = ClassifyBoard(capture, geometry);
    }
    LeaveOtherArtUnread(art.cells);
  }
  for (int r = 1; r <= b.Rows(); ++r) {
    for (int c = 1; c <= b.Cols(); ++c) {
      if (!geometry.exactArt) {
        if (!ReadArtCell(b, capture, geometry, c, r, art.At(c, r), messages, artReads))
          return lost();
        continue;
      }
      const Point corner = geometry.CellCorner(c, r);
      const Colour k = capture.Sample(corner.x, corner.y);
      // An open cell whose number is not read stays as the last read left
      // it: open with its old number, or closed and unknown (never a 0 that
      // was not seen).
      const bool wasOpen = b.revealed(c, r);
      if ((k == kLightGray || k == kGray || k == kGray2) && ShowsMine(capture, corner)) {
        return lost();
      } else if (k == kLightGray) {
        b.revealed(c, r) = true;
        if (!ReadLightCornerCell(b, capture, c, r, corner, messages)) b.revealed(c, r) = wasOpen;
      } else if ((k == kGray || k == kGray2) && SampleAt(capture, corner, kInnerCorner) == kRed) {
        // The XP game's exploded mine keeps the gray grid line in its corner.
        return lost();
      } else if (k == kGray || k == kGray2) {
        b.revealed(c, r) = true;
        if (!ReadDarkCornerCell(b, capture, c, r, corner, messages)) b.revealed(c, r) = wasOpen;
      } else if (k == kWhite) {
        b.revealed(c, r) = false;
        b.pending(c, r) = false;
        read.flags += SampleAt(capture, corner, kFlagSample) == kRed;
      } else if (k == kRed) {
        return lost();
      } else
        messages.Unrecognised(c, r);  // left as a closed cell
    }
  }
  SettleCoveredNumbers(b, messages, artReads);
  WriteBlanks(b, artReads.blanks);
  read.flags += artReads.flags;
  read.maybeFlags += artReads.maybeFlags;
  // A window in front of the board, by the cells left unread and those read
  // open only as flat across dropped lines, as its face would be
  // (reader/window_cover.h). Too few unread cells make no window.
  if (read.unrecognised >= 4) {
    Grid<WindowMark> marks(b.Cols(), b.Rows(), WindowMark::kRead);
    for (int c = 1; c <= b.Cols(); ++c)
      for (int r = 1; r <= b.Rows(); ++r)
        marks(c, r) = MarkOf(b.unread(c, r), geometry.exactArt ? nullptr : &art.At(c, r));
    read.windowOver = CoveredByAWindow(
        capture, geometry, marks,
        MostCellsRecognised(b, read.unrecognised) ? kCoverOfAReadBoard : kCoverOfAnUnreadBoard);
  }

  int openNow = 0, openBefore = 0;
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r) {
      openNow += b.revealed(c, r);
      openBefore += memory.prevRevealed(c, r);
      read.changed = read.changed || b.clue(c, r) != memory.prevClue(c, r) ||
                     b.revealed(c, r) != memory.prevRevealed(c, r);
    }
  read.newGame = openNow < openBefore;
  if (read.changed) {
    FindFrontier(b);
    for (int c = 1; c <= b.Cols(); ++c)
      for (int r = 1; r <= b.Rows(); ++r) {
        memory.prevClue(c, r) = b.clue(c, r);
        memory.prevRevealed(c, r) = b.revealed(c, r);
      }
  }
  return read;
}

bool ColourTablesKnowCell(const Image& capture, Point corner) {
  for (const Point offset : {Point{0, 0}, kInnerCorner, kDigitSample, kUpperSample, kSideSample})
    if (!IsKnown(SampleAt(capture, corner, offset))) return false;
  return true;
}

void FindFrontier(BoardRead& b) {
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r) {
      if (b.revealed(c, r)) continue;
      if (AnyInBlock(b, c, r, [&b](int k, int l) { return b.revealed(k, l); }))
        b.frontier(c, r) = true;
    }
}

}  // namespace quibra
