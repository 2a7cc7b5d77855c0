// Where a window in front of the board is told from the cells a read leaves
// unread: small boards of marks, one character a cell ('.' read, 'U' matched
// no art and shows no edge, 'E' matched no art but shows an edge, 'F' read
// open only as flat across dropped lines).
#include "reader/window_cover.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quibra {
namespace {

Grid<WindowMark> Marks(const std::vector<std::string>& rows) {
  const int cols = static_cast<int>(rows.front().size());
  Grid<WindowMark> marks(cols, static_cast<int>(rows.size()), WindowMark::kRead);
  for (int r = 1; r <= static_cast<int>(rows.size()); ++r)
    for (int c = 1; c <= cols; ++c) {
      const char m = rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
      marks(c, r) = m == 'U'   ? WindowMark::kFaceless
                    : m == 'E' ? WindowMark::kEdged
                    : m == 'F' ? WindowMark::kFlat
                               : WindowMark::kRead;
    }
  return marks;
}

TEST(WindowCover, AWindowIsTheBlockAroundFacelessCellsNotTheirScatter) {
  using Rect = std::optional<std::pair<CellPos, CellPos>>;
  const struct {
    const char* what;
    std::vector<std::string> board;
    Rect covered;
  } cases[] = {
      {"a window's face",
       {"..........", "..UUUU....", "..UUUU....", "..UUUU....", "..........", ".........."},
       std::pair{CellPos{3, 2}, CellPos{6, 4}}},
      {"its outline taken for a grid line down its left side and along its top",
       {"..EEE.....", "..EUU.....", "..EUU.....", "..EUU.....", "..........", ".........."},
       std::pair{CellPos{3, 1}, CellPos{5, 4}}},
      {"a row of cells unread beside it, joined to its group",
       {"..........", "..UUU.....", "..UUU.....", "UUUUUUUU.U", "..........", ".........."},
       std::pair{CellPos{3, 2}, CellPos{5, 4}}},
      {"its face read open across dropped lines in part",
       {"..........", ".UUUU.....", ".UFFU.....", ".UFFU.....", ".UUUU.....", ".........."},
       std::pair{CellPos{2, 2}, CellPos{5, 5}}},
      {"numbers left unread where they are thick, and one elsewhere",
       {"..........", "..EEEE....", "..EEEE....", "..EEEE....", "..........", ".........E"},
       std::nullopt},
      {"two cells under the pointer",
       {"..........", "..UU......", "..UU......", "..........", "..........", ".........."},
       std::nullopt},
      {"scattered cells",
       {"U...U.....", "..U...U...", "U...U.....", "..U...U...", "U...U.....", ".........."},
       std::nullopt},
      {"a board read half a cell off, its every cell edged but the last rows",
       {"EEEEEEEEEE", "EEEEEEEEEE", "EEEEEEEEEE", "EEEEEEEEEE", "UUUUUUUUUU", "UUUUUUUUUU"},
       std::nullopt},
      {"more than half the board",
       {"UUUUUUUUU.", "UUUUUUUUU.", "UUUUUUUUU.", "UUUUUUUUU.", "..........", ".........."},
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CoveredByAWindow(10, 6, Marks(c.board), kCoverOfAReadBoard), c.covered);
  }
}

// Cells of 8 pixels through JPEG leave a quarter of a board unread beside a
// window and the board is still read there: the window is found as over a
// larger board, whose other cells must be four in five recognised.
TEST(WindowCover, BesideAWindowATinyCellsBoardMayLeaveMoreUnread) {
  const Grid<WindowMark> marks =
      Marks({"E..E..E..E", ".E.UUU..E.", "E..UUU.E..", ".E.UUU....", "..E.....E.", "E........E"});
  const Image picture(200, 200, Rgb(192, 192, 192));
  BoardGeometry g;
  g.cols = 10;
  g.rows = 6;
  g.found = GeometryFound::kLocated;
  g.exactArt = false;
  g.originX = g.originY = 20;
  g.pitch = 8;
  EXPECT_EQ(CoveredByAWindow(picture, g, marks, kCoverOfAReadBoard),
            (std::pair{CellPos{4, 2}, CellPos{6, 4}}));
  g.pitch = 12;
  EXPECT_EQ(CoveredByAWindow(picture, g, marks, kCoverOfAReadBoard), std::nullopt);
}

// A window's face beside a larger group of faceless cells that is no window
// (blanks blurred at 8 pixels, touching corner to corner): the window is
// still found.
TEST(WindowCover, AWindowBesideALargerGroupOfBlurredCellsIsFound) {
  const Grid<WindowMark> marks =
      Marks({"................", ".UUU.....U.U.U..", ".UUU......U.U.U.", ".UUU.....U.U.U..",
             "..........U.U.U.", "................", "................", "................"});
  EXPECT_EQ(CoveredByAWindow(16, 8, marks, kCoverOfAReadBoard),
            (std::pair{CellPos{2, 2}, CellPos{4, 4}}));
}

}  // namespace
}  // namespace quibra
