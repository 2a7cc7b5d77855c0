// Any picture through the whole analysis: size rule, read, deduce, enumerate,
// overlay, JSON, in either mode. Nothing may crash, hang or touch memory outside a grid; the
// JSON parses, and every probability in it is -1 (none) or within 0..1.
#include <cstdint>
#include <cstdlib>

#include "app/analyse.h"
#include "json_check.h"
#include "pipeline_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quibra::fuzz::PipelineInput in = quibra::fuzz::DecodePipelineInput({data, size});
  if (!in.usable) return 0;
  quibra::AnalyseResult result;
  std::string error;
  if (!quibra::AnalysePicture(in.picture, in.options, result, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  const quibra::BoardState& b = result.board;
  if (b.Cols() < 1 || b.Cols() > 30 || b.Rows() < 1 || b.Rows() > 24) std::abort();
  if (result.status.rfind("確定地雷:", 0) != 0) std::abort();
  for (int c = 1; c <= b.Cols(); ++c)
    for (int r = 1; r <= b.Rows(); ++r) {
      const float p = b.mineProb(c, r);
      if (!(p == -1.0f || (p >= 0.0f && p <= 1.0f))) std::abort();
    }
  // Exact mode's click is a closed cell of the board, certain or with a probability.
  const quibra::RecommendedClick& next = result.board.findings.next;
  if (next.Any() && (!b.OnBoard(next.col, next.row) || b.revealed(next.col, next.row) ||
                     (!next.safe && !(next.mineProb > 0 && next.mineProb < 1))))
    std::abort();
  const std::string json = quibra::AnalyseJson(result, in.options.exact);
  if (!quibra::fuzz::JsonCheck(json).Valid()) std::abort();
  return 0;
}
