/*
 * Pins the number formatting, rounding and parsing helpers to fixed tables of inputs and expected
 * results, including signed, fractional and malformed values.
 */
#include "common/number_text.h"

#include <gtest/gtest.h>

namespace quibra {
namespace {

TEST(NumberText, IntegersGetABlankInTheSignPosition) {
  EXPECT_EQ(SignedText(10), " 10");
  EXPECT_EQ(SignedText(0), " 0");
  EXPECT_EQ(SignedText(-5), "-5");
}

TEST(NumberText, FloatsAreShortestWithoutLeadingZero) {
  // The inputs are floats, so 33.3f must print as 33.3, not with the longer digits it shows once
  // widened to double.
  const std::pair<float, const char*> cases[] = {{50.0f, " 50"}, {33.3f, " 33.3"}, {100.0f, " 100"},
                                                 {0.0f, " 0"},   {0.7f, " .7"},    {29.9f, " 29.9"},
                                                 {-0.5f, "-.5"}, {70.0f, " 70"}};
  for (auto [value, text] : cases) EXPECT_EQ(SignedFloatText(value), text) << value;
}

TEST(NumberText, RoundHalfEven) {
  // Ties go to the even neighbour: 8.5 gives 8 but 9.5 gives 10. -0.5 matches 0 whichever sign the
  // zero has.
  const std::pair<double, double> cases[] = {{8.5, 8},     {9.5, 10}, {-0.5, 0}, {127.5, 128},
                                             {126.5, 126}, {2.4, 2},  {2.6, 3},  {-1.5, -2}};
  for (auto [value, rounded] : cases) EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

TEST(NumberText, ParseNumberAcceptsOnlyWholeNumbers) {
  EXPECT_EQ(ParseNumber("99"), 99.0);
  EXPECT_EQ(ParseNumber(" 2.5 "), 2.5);
  EXPECT_EQ(ParseNumber("-3"), -3.0);
  EXPECT_EQ(ParseNumber("+4"), 4.0);
  EXPECT_EQ(ParseNumber(".5"), 0.5);
  EXPECT_EQ(ParseNumber("1e2"), 100.0);
  // 1e999 is well formed but too large for a double.
  for (const char* bad : {"", "  ", "abc", "99abc", "nan", "inf", "--1", "1e999", "0x10", "-"})
    EXPECT_FALSE(ParseNumber(bad).has_value()) << bad;
}

}  // namespace
}  // namespace quibra
