// The command-line parsers of `analyse` and `demo` on any argument lists.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/analyse_options.h"
#include "app/demo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Starts with one empty word, so that back() below is valid from the first byte on. A zero byte
  // opens the next word: a, 0, 0, b gives three words, the middle one empty.
  std::vector<std::string> words(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      words.emplace_back();
    else
      words.back() += static_cast<char>(data[i]);
  }
  // The views point into `words`, which must stay unchanged until both parsers are done.
  const std::vector<std::string_view> args(words.begin(), words.end());
  quibra::AnalyseOptions analyse;
  std::string error;
  if (quibra::ParseAnalyseOptions(args, analyse, error)) {
    if (analyse.layout != 98 && analyse.layout != 2000) std::abort();
    if (analyse.limit < -32768 || analyse.limit > 32767) std::abort();
    if (analyse.picture.empty() && args.empty()) std::abort();
  } else if (error.empty()) {
    // A refusal has to come with a message.
    std::abort();
  }
  quibra::DemoOptions demo;
  if (quibra::ParseDemoOptions(args, demo, error)) {
    if (demo.games < 1 || demo.threshold < 0 || demo.threshold > 32767) std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
