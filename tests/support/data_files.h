// Pictures from the test data, for the unit tests (whose build defines
// QUIBRA_TEST_DATA, the tests/data folder).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/image.h"
#include "image/image_file.h"

namespace quibra::test {

// The frames of a file in the test data (`path` below tests/data/); none,
// with a failure, where it cannot be read.
inline std::vector<Image> DataFrames(const std::string& path) {
  std::vector<Image> frames;
  std::string error;
  EXPECT_TRUE(ReadImageFrames(std::string(QUIBRA_TEST_DATA) + "/" + path, frames, error)) << error;
  return frames;
}

}  // namespace quibra::test
