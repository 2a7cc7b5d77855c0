// Holds pictures of one board to the reading of a reference picture of it and
// prints a line per picture: how the board was found, and of its cells how
// many read as the reference did, how many were left unread and named, and
// how many read otherwise (wrong; cells the reference leaves unread are not
// counted), then the mine total the game's counter gives it ("total-ok" when
// its range holds the reference's, "total-short" when the reference's is
// beyond it, "-" with no counter read on either). A tool for checking the
// reader on scaled and recompressed copies of real captures. With
// SURVEY_TOTALS set, each total and counter on standard error.
// usage: quibra_read_survey REFERENCE PICTURE...
#include <cstdio>
#include <cstdlib>
#include <string>

#include "control/mine_total.h"
#include "image/image_file.h"
#include "locator/board_locator.h"
#include "reader/read_board.h"

using namespace quibra;

namespace {

struct Reading {
  std::string found;  // "board", "lost", "none", "hidden", "cut", "covered", "error"
  BoardState board;
  ReadResult read;
};

Reading ReadFile(const std::string& path) {
  Reading out;
  Image picture;
  std::string error;
  if (!ReadImageFile(path, picture, error)) {
    out.found = "error";
    return out;
  }
  const BoardSearch search = FindBoard(picture, {kLayout98, kLayout2000});
  if (!search.geometry) {
    out.found = search.unread.coveredBoards ? "covered"
                : search.unread.cutByEdge   ? "cut"
                : search.unread.hiddenBelow ? "hidden"
                                            : "none";
    return out;
  }
  ApplyGeometry(out.board, *search.geometry);
  ReaderMemory memory;
  ResetBoard(out.board, memory);
  out.read = ReadBoard(out.board, memory, picture);
  out.found = out.read.lost ? "lost" : "board";
  return out;
}

bool Unread(const ReadResult& read, int c, int r) {
  for (const UnreadCell& cell : read.unread)
    if (cell.cell.col == c && cell.cell.row == r) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: quibra_read_survey REFERENCE PICTURE...\n");
    return 2;
  }
  const Reading ref = ReadFile(argv[1]);
  if (ref.found != "board" && ref.found != "lost") {
    std::fprintf(stderr, "%s: reference not read (%s)\n", argv[1], ref.found.c_str());
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    const Reading got = ReadFile(argv[i]);
    int right = 0, unread = 0, wrong = 0;
    const bool sameSize = got.found == "board" && ref.found == "board" &&
                          got.board.Cols() == ref.board.Cols() &&
                          got.board.Rows() == ref.board.Rows();
    if (sameSize) {
      for (int c = 1; c <= ref.board.Cols(); ++c)
        for (int r = 1; r <= ref.board.Rows(); ++r) {
          // A cell the reference leaves unread holds nothing to compare.
          if (Unread(ref.read, c, r)) continue;
          const bool same =
              got.board.revealed(c, r) == ref.board.revealed(c, r) &&
              (!ref.board.revealed(c, r) || got.board.clue(c, r) == ref.board.clue(c, r));
          if (same)
            ++right;
          else if (Unread(got.read, c, r))
            ++unread;
          else {
            ++wrong;
            // Each wrong cell on standard error: the reference's reading, then this one's
            // (-1 closed).
            const auto shown = [](const BoardState& b, int k, int l) {
              return b.revealed(k, l) ? static_cast<int>(b.clue(k, l)) : -1;
            };
            std::fprintf(stderr, "%s (%d, %d) %d -> %d\n", argv[i], c, r, shown(ref.board, c, r),
                         shown(got.board, c, r));
          }
        }
    } else if (got.found == "board") {
      // A board of another size, or one read where the reference is lost:
      // every cell counts as wrong.
      wrong = got.board.Cols() * got.board.Rows();
    }
    // A board read where the reference is lost, a lost game where it is not,
    // or any cell read otherwise is wrong; no board at all is unread.
    const char* verdict = "unread";
    if (got.found == "lost") verdict = ref.found == "lost" ? "same" : "WRONG";
    if (got.found == "board") verdict = sameSize && wrong == 0 ? "same" : "WRONG";
    const char* total = "-";
    if (sameSize && ref.read.mineCounter && got.read.mineCounter) {
      const int cols = ref.board.Cols(), rows = ref.board.Rows();
      const MineTotalChoice want = ChooseMineTotal("", ref.read, cols, rows);
      const MineTotalChoice have = ChooseMineTotal("", got.read, cols, rows);
      total = want.total >= have.total && want.total <= have.total + have.slack ? "total-ok"
                                                                                : "total-short";
      if (std::getenv("SURVEY_TOTALS"))
        std::fprintf(stderr, "%s total %g want %g slack %d flags %d/%d unread %d\n", argv[i],
                     have.total, want.total, have.slack, got.read.flags, ref.read.flags,
                     got.read.unrecognised);
    }
    if (std::getenv("SURVEY_TOTALS") && sameSize && ref.read.mineCounter)
      std::fprintf(stderr, "%s counter %s of %d\n", argv[i],
                   got.read.mineCounter ? std::to_string(*got.read.mineCounter).c_str() : "none",
                   *ref.read.mineCounter);
    std::printf("%s\t%s\t%d\t%d\t%d\t%s\t%s\n", argv[i], got.found.c_str(), right, unread, wrong,
                verdict, total);
  }
  return 0;
}
