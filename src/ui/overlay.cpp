/*
 * Turns a board's marks, findings and shares into shapes on a canvas and into the status texts,
 * and reads such shapes back as cells. Positions come from BoardGeometry, so the marks follow the
 * cell size. DrawMarks walks the board once, drawing and counting together, and returns the line
 * that StatusAreaText may extend with a note. The Drawn functions go the other way and know a mark
 * only by its shape's kind and colour, so both directions depend on the colour constants here.
 */
#include "ui/overlay.h"

#include "board/geometry.h"
#include "common/number_text.h"
#include "ui/prob_color.h"

namespace quibra {

// DrawnBoxes tells boxes from conflict outlines by these two colours, since both are rectangles; a
// conflict colour equal to either would be read back as a box.
constexpr Colour kMineBoxColour = Rgb(255, 0, 0);
constexpr Colour kSafeBoxColour = Rgb(0, 0, 255);
// The outline of a number that cannot hold: a crimson double line around the
// open cell, apart from the boxes, which only closed cells get.
constexpr Colour kConflictColour = Rgb(220, 0, 90);
constexpr int kCircleRadius = 3;
constexpr Colour kRecommendedOuter = Rgb(0, 0, 0);
constexpr Colour kRecommendedInner = Rgb(255, 255, 255);

std::string StatusLineText(int mines, int remaining) {
  return "確定地雷:" + SignedText(mines) + "のこり" + SignedText(remaining) + "ます";
}

void DrawBox(Canvas& canvas, const BoardGeometry& g, int col, int row, int mark) {
  const Point corner = g.CellCorner(col, row);
  // One pixel short of the next corner is this cell's last pixel: corners at 15 and 31 give a box
  // from 15 to 30, so neighbouring boxes never share a line.
  const Point next = g.CellCorner(col + 1, row + 1);
  canvas.DrawRect(corner.x, corner.y, next.x - 1, next.y - 1,
                  mark == kMarkMine ? kMineBoxColour : kSafeBoxColour);
}

void DrawCircleMark(Canvas& canvas, const BoardGeometry& g, int col, int row, Colour colour) {
  const Point corner = g.CellCorner(col, row);
  // In a 16-pixel cell, offset 7 with radius 3 spans offsets 4 to 10, clear of the box lines at 0
  // and 15.
  canvas.DrawCircle(corner.x + g.Scaled(7), corner.y + g.Scaled(7), g.Scaled(kCircleRadius),
                    colour);
}

void DrawRecommendedMark(Canvas& canvas, const BoardGeometry& g, int col, int row) {
  const Point corner = g.CellCorner(col, row);
  const int cx = corner.x + g.Scaled(7), cy = corner.y + g.Scaled(7);
  // Only the outer radius is scaled; the next two diamonds step inward by single pixels. At
  // 16-pixel cells the radii are 6 and 5 in black and 4 in white.
  const int radius = g.Scaled(6);
  canvas.DrawDiamond(cx, cy, radius, kRecommendedOuter);
  canvas.DrawDiamond(cx, cy, radius - 1, kRecommendedOuter);
  canvas.DrawDiamond(cx, cy, radius - 2, kRecommendedInner);
}

std::string RecommendedClickText(const RecommendedClick& click) {
  if (!click.Any()) return {};
  const std::string where =
      "次: (" + std::to_string(click.col) + ", " + std::to_string(click.row) + ") ";
  if (click.safe) return where + "安全";
  std::string percent = PercentText(static_cast<float>(click.mineProb));
  if (!percent.empty() && percent.front() == ' ') percent.erase(0, 1);  // the sign's place
  return where + percent + "%";
}

bool BoardFinished(const BoardState& b) {
  int closedUndecided = 0;
  bool anySafe = false;
  for (int r = 1; r <= b.Rows(); ++r)
    for (int c = 1; c <= b.Cols(); ++c) {
      // A closed cell marked safe is not skipped here: it still has to be opened, so a single one
      // keeps the board unfinished.
      if (b.revealed(c, r) || b.mark(c, r) == kMarkMine) continue;
      if (b.mark(c, r) == kMarkSafe) anySafe = true;
      ++closedUndecided;
    }
  return closedUndecided == 0 && !anySafe;
}

void DrawConflictOutline(Canvas& canvas, const BoardGeometry& g, int col, int row) {
  const Point corner = g.CellCorner(col, row);
  const Point next = g.CellCorner(col + 1, row + 1);
  // The second rectangle lies one pixel inside the first: 15 to 30 outside, 16 to 29 inside.
  canvas.DrawRect(corner.x, corner.y, next.x - 1, next.y - 1, kConflictColour);
  canvas.DrawRect(corner.x + 1, corner.y + 1, next.x - 2, next.y - 2, kConflictColour);
}

std::string StatusAreaText(const std::string& statusLine, const SolveFindings& findings) {
  const std::string note = FindingsText(findings);
  return note.empty() ? statusLine : statusLine + "\r\n" + note;
}

void DrawUndecidedShares(Canvas& canvas, const BoardGeometry& geometry,
                         const std::vector<UndecidedShare>& shares) {
  for (const UndecidedShare& share : shares)
    DrawCircleMark(canvas, geometry, share.col, share.row, ProbColor(share.safeShare));
}

std::string DrawMarks(const BoardState& b, Canvas& canvas) {
  const BoardGeometry& geometry = b.geometry;
  for (const CellPos& number : b.findings.conflictingNumbers)
    DrawConflictOutline(canvas, geometry, number.col, number.row);
  std::int16_t mines = 0, open = 0, safe = 0;
  for (int r = 1; r <= b.Rows(); ++r)
    for (int c = 1; c <= b.Cols(); ++c) {
      if (b.revealed(c, r)) {
        ++open;
        continue;
      }
      if (b.mark(c, r) == kMarkSafe) {
        DrawBox(canvas, geometry, c, r, kMarkSafe);
        ++safe;
      }
      if (b.mark(c, r) == kMarkMine) {
        DrawBox(canvas, geometry, c, r, kMarkMine);
        ++mines;
      }
    }
  // Safe cells are subtracted although they are closed, so only cells without a verdict remain:
  // 480 cells with 10 mines, 400 open and 20 safe leave 50.
  const int remaining = b.Cols() * b.Rows() - mines - open - safe;
  return StatusLineText(mines, remaining);
}

std::vector<DrawnBox> DrawnBoxes(const Canvas& canvas, const BoardGeometry& g) {
  std::vector<DrawnBox> boxes;
  for (const DrawnShape& s : canvas.Shapes())
    if (s.kind == DrawnShape::Rectangle &&
        (s.colour == kMineBoxColour || s.colour == kSafeBoxColour)) {
      // The first corner of a box is the top-left pixel of its cell, so PixelToCell leads back to
      // the cell that DrawBox was given.
      const CellPos cell = g.PixelToCell(s.x1, s.y1);
      boxes.push_back({cell.col, cell.row, s.colour == kMineBoxColour ? kMarkMine : kMarkSafe});
    }
  return boxes;
}

std::vector<DrawnCircle> DrawnCircles(const Canvas& canvas, const BoardGeometry& g) {
  std::vector<DrawnCircle> circles;
  // No colour is tested, because a circle's colour varies with the share; it is handed back for
  // the caller to compare.
  for (const DrawnShape& s : canvas.Shapes())
    if (s.kind == DrawnShape::Circle) {
      const CellPos cell = g.PixelToCell(s.x1, s.y1);
      circles.push_back({cell.col, cell.row, s.colour});
    }
  return circles;
}

std::vector<CellPos> DrawnRecommendedMarks(const Canvas& canvas, const BoardGeometry& g) {
  std::vector<CellPos> marks;
  // A mark consists of three diamonds, of which one has the inner colour. Testing for that colour
  // lists each mark once.
  for (const DrawnShape& s : canvas.Shapes())
    if (s.kind == DrawnShape::Diamond && s.colour == kRecommendedInner)
      marks.push_back(g.PixelToCell(s.x1, s.y1));
  return marks;
}

}  // namespace quibra
