// Any picture through the whole analysis: size rule, read, deduce, enumerate,
// overlay. Nothing may crash, hang or touch memory outside a grid.
#include <cstdint>
#include <cstdlib>

#include "app/analyse.h"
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
  if (b.boardCols < 1 || b.boardCols > 30 || b.boardRows < 1 || b.boardRows > 24) std::abort();
  if (result.status.rfind("確定地雷:", 0) != 0) std::abort();
  return 0;
}
