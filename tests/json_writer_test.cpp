// The JSON writer's numbers are printf's, digit for digit.
#include "app/json_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

namespace quibra {
namespace {

std::string Printf6(double value) {
  // The largest double has 309 digits before the point, so with a sign, the point, six decimals
  // and the terminator 318 characters are enough.
  char text[400];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

TEST(JsonWriter, SixDecimalsAreWrittenAsPrintfWritesThem) {
  std::vector<float> values = {0.0f,       -0.0f,
                               1.0f,       -1.0f,
                               0.5f,       0.0000005f,
                               0.0000015f, 0.1234565f,
                               0.9999995f, 1e-7f,
                               123456.5f,  -2.5e-6f,
                               3e20f,      std::numeric_limits<float>::max()};
  // A fixed seed repeats the same draws, so a value that fails comes up again on the next run.
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> share(0.0f, 1.0f);
  for (int i = 0; i < 20000; ++i) values.push_back(share(rng));
  // Floats whose product with a million ends in exactly one half (ties).
  for (int k = 1; k < 64; k += 2) values.push_back(static_cast<float>(k) / 2e6f);
  for (float v : values) {
    JsonOut out;
    out.Fixed6(v);
    EXPECT_EQ(out.Take(), Printf6(v)) << v;
    // The free function must agree with the writer's method.
    EXPECT_EQ(JsonFixed6(v), Printf6(v)) << v;
  }
  JsonOut out;
  // printf would give inf here, which is no JSON number, so the expected text is a literal.
  out.Fixed6(std::numeric_limits<float>::infinity());
  EXPECT_EQ(out.Take(), "null");
}

}  // namespace
}  // namespace quibra
