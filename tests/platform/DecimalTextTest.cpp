/*
 * Holds the decimal reader and writer built on the C library to the results of std::from_chars and
 * std::to_chars. Both tests run a table of inputs through the two implementations and compare the
 * outcomes, so no expected text is written by hand. The standard library of the machine running
 * the tests is the reference.
 */
#include "platform/DecimalText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tandem::platform {
namespace {

// The browser build reads and writes decimals through the C library: it must give what
// the standard forms give here, on every shape of input the game meets (command-line
// numbers, script times, note lengths, analytics parameters).

TEST(DecimalTextTest, ParsesAsFromCharsDoes) {
  // from_chars takes no leading plus or space, and stops at the first character it can't use:
  // "0x10" reads as 0 and leaves "x10".
  const char* cases[] = {"0",     "-0",      "1",       "1.5",      "-2.25",  ".5",     "5.",     "1e3",
                         "1E-3",  "2.5e+10", "0.1",     "1e308",    "1e309",  "-1e309", "1e-400", "inf",
                         "-INF",  "Infinity", "nan",    "nan(123)", "",       "-",      ".",      "+1",
                         " 1",    "1 ",      "0x10",    "1e",       "1e+",    "1.2.3",  "abc",    "1,5",
                         "00012", "123456789012345678901234567890", "4.9406564584124654e-324",
                         "2.2250738585072014e-308", "0.30000000000000004"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    const std::string_view view(text);
    // Both results start from 7, a value no case spells, so a write on failure shows up.
    double standard = 7;
    const auto [ptr, ec] = std::from_chars(view.data(), view.data() + view.size(), standard);
    // Success also needs the whole text consumed: "1e" reads as 1 with the "e" left over, which
    // counts as a failure.
    const bool standardOk = ec == std::errc() && ptr == view.data() + view.size();
    double byC = 7;
    const bool byCOk = detail::ParseDecimalByC(view, byC);
    EXPECT_EQ(byCOk, standardOk);
    if (standardOk && byCOk) {
      // NaN is unequal even to itself, so it needs its own check.
      if (std::isnan(standard)) {
        EXPECT_TRUE(std::isnan(byC));
      } else {
        EXPECT_EQ(byC, standard);
        // -0.0 == 0.0 holds, so only the sign bit tells "-0" from "0".
        EXPECT_EQ(std::signbit(byC), std::signbit(standard));
      }
    }
    if (!byCOk) {
      EXPECT_EQ(byC, 7) << "a failed read leaves the value alone";
    }
  }
}

template <class Real>
std::string StandardShortest(Real value) {
  // to_chars writes no terminating zero, so the string is cut at the returned end.
  char text[64];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
}

TEST(DecimalTextTest, WritesTheShortestFormAsToCharsDoes) {
  // to_chars picks the shorter of fixed and scientific, and fixed on a tie: 1e-4 gives "1e-04" (5
  // characters against 6), while 0.00012 stays fixed (7 against 7).
  const double doubles[] = {0.0,     -0.0,    1.0,    -1.0,    0.5,      0.1,     1.0 / 3.0, 30.0,   100.0,
                            1234.5,  1e15,    1e16,   1e17,    1e20,     1.5e21,  123456789.0, 1e-4, 1e-5,
                            0.00012, 2.5e-7,  1e308,  5e-324,  0.30000000000000004, 9007199254740993.0,
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (const double value : doubles) {
    SCOPED_TRACE(value);
    EXPECT_EQ(detail::ShortestDecimalByC(value), StandardShortest(value));
    EXPECT_EQ(ShortestDecimal(value), StandardShortest(value));
  }
  // Floats need their own pass: 0.1f is "0.1" as a float, but widened to double it would need many
  // more digits.
  const float floats[] = {0.0f, 30.0f, 0.5f, 0.1f, 1.0f / 3.0f, 16.7f, 1e10f, 3.4e38f, 1e-7f, 123456.79f, 1e-45f};
  for (const float value : floats) {
    SCOPED_TRACE(value);
    EXPECT_EQ(detail::ShortestDecimalByC(value), StandardShortest(value));
  }
  EXPECT_EQ(detail::ShortestDecimalByC(std::nan("")), StandardShortest(std::nan("")));
}

}  // namespace
}  // namespace tandem::platform
