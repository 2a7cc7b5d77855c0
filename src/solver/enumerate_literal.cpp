#include <cstdint>
#include <string>
#include <vector>

#include "solver/combo_bits.h"
#include "solver/density.h"
#include "solver/enumerate.h"
#include "solver/enumerate_common.h"
#include "solver/neighbourhood.h"

namespace quibra {

SolveOutcome EnumerateLiteral(BoardState& b, SolveRun& run, int limit) {
  const std::vector<ListedCell> list = FrontierList(b);
  const int n = static_cast<int>(list.size());
  if (const auto stop = EnumerationStopsHere(b, run, limit, n)) return *stop;
  if (n > kLiteralMaxCells) return RefuseList(b, run);

  const EnumerationTotals totals = CountKnownAndOutside(b);
  std::uint64_t valid = 0;
  std::vector<std::uint64_t> safe(list.size(), 0);
  const std::uint64_t combinations = std::uint64_t{1} << n;
  for (std::uint64_t k = 0; k < combinations; ++k) {
    const std::string s = ComboBits(k, n);
    const double total = run.settings.mineTotal;
    if (!(total > 0) || MineCountFits(totals, CountZeros(s), total, run.settings.mineTotalSlack)) {
      run.hook.Progress(SolveProgress::Counting);
      for (int j = 0; j < n; ++j)
        b.mark(list[j].col, list[j].row) =
            s[static_cast<std::size_t>(j)] == '1' ? kMarkSafe : kMarkMine;
      if (CheckAssignment(b)) {
        ++valid;
        for (int j = 0; j < n; ++j)
          if (s[static_cast<std::size_t>(j)] == '1') ++safe[static_cast<std::size_t>(j)];
      }
    }
    run.hook.Pace();
  }

  if (valid == 0) return ForgetListed(b, run, list);
  std::vector<CellVerdict> verdicts(list.size());
  for (std::size_t j = 0; j < list.size(); ++j)
    verdicts[j] = {safe[j] == valid, safe[j] == 0,
                   static_cast<double>(safe[j]) / static_cast<double>(valid)};
  return ApplyVerdicts(b, run, list, verdicts);
}

}  // namespace quibra
