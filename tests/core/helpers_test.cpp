/*
 * Checks the text formatting, number parsing, logging and weighted picking that other code builds
 * on. Much of it is tables of an input and its expected result, so a further case is a further
 * row. Bad input is covered as closely as good input, because the helpers differ in how they treat
 * it: some leave it in place, some drop it, some return nothing and some throw.
 */
#include <gmock/gmock.h>

#include <limits>

#include "core/debug.h"
#include "core/format.h"
#include "core/util.h"
#include "core/weighted_random_picker.h"
#include "tests/support/log_capture.h"

namespace {

// A placeholder whose number has no argument, or that is malformed, stays in the text as written.
// Doubled braces give one brace, and a number format on a text argument has no effect, so {1:00}
// gives gem.
TEST(Format, FillsWhatItCanAndLeavesTheRest) {
  for (auto [pattern, text] : {std::pair{"{1} of {0}{0}", "gem of 77"},
                               {"No.{0:D2} {0:000} {1:00}", "No.07 007 gem"},
                               {"{2:n0}", "-1,234,567"},
                               {"{{0}} {{{0}}}", "{0} {7}"},
                               {"{3} {-1} {x} {} {0", "{3} {-1} {x} {} {0"},
                               {"} { {0}", "} { 7"}})
    EXPECT_EQ(Format(pattern, 7, "gem", -1234567), text);
  EXPECT_EQ(Format("{0}{1}", "{1}", 2), "{1}2") << "an argument is not a pattern";
}

TEST(Util, ReadsNumbersFromScriptValues) {
  // Pieces that are no int are dropped, not read as 0: x, the empty one, 1.5, +-1 and the last,
  // which is too large. Blanks and a single plus are accepted.
  EXPECT_THAT(Util::StringSplit2Int("3,x, +15 ,,-2,1.5,+-1,99999999999", ','), testing::ElementsAre(3, 15, -2));
  EXPECT_THAT(Util::StringSplit2float("0.3,nan,2", ','), testing::ElementsAre(0.3f, 2));
  EXPECT_THAT(Util::StringSplit("a,,b", ','), testing::ElementsAre("a", "", "b"));
  EXPECT_EQ(Util::GetOnlyNumber("v0.557\n"), 557);
  EXPECT_EQ(Util::GetOnlyNumber("none"), std::nullopt);
  EXPECT_EQ(Util::GetOnlyNumber("12345678901"), std::nullopt);
  EXPECT_EQ(Util::ConvertSize(1536, Util::SizeUnit::KB), 1.5);
}

TEST(Debug, JoinsOrFormatsItsValuesAtTheirLevel) {
  test::LogCapture log;
  // Joined values are not a pattern, so {0} stays as it is.
  Debug::LogWarningCat("row ", 7, " of {0}");
  Debug::LogErrorFormat("No.{0:D2}", 7);
  EXPECT_TRUE(log.Contains("row 7 of {0}"));
  EXPECT_EQ(log.TakeErrors(), std::vector<std::string>{"No.07"});
}

TEST(WeightedRandomPicker, PicksByRunningTotal) {
  WeightedRandomPicker<char> picker(1);
  EXPECT_ANY_THROW(picker.GetRandomPick());
  picker.Add({{'A', 1}, {'B', 3}});
  // The running totals are 1 and 4: below 1 picks A, and from 1 on picks B. Values outside are
  // brought back into that range.
  for (auto [value, pick] : {std::pair{-5.0, 'A'}, {0.999, 'A'}, {1.0, 'B'}, {4.0, 'B'}, {100.0, 'B'}})
    EXPECT_EQ(picker.GetRandomPick(value), pick) << value;

  int picksOfB = 0;
  for (int i = 0; i < 1000; ++i) picksOfB += picker.GetRandomPick() == 'B';
  // Three quarters of 1000 are expected; 60 is over four standard deviations of about 14.
  EXPECT_NEAR(picksOfB, 750, 60);

  EXPECT_ANY_THROW(picker.Add('A', 1));
  EXPECT_ANY_THROW(picker.Add('C', 0));
  EXPECT_ANY_THROW(picker.Remove('C'));
  picker.ModifyWeight('A', 3);
  // A now weighs 3 beside B's 3, so B's share is 3 / 6.
  EXPECT_EQ(picker.GetNormalizedWeight('B'), 0.5);
}

TEST(WeightedRandomPicker, KeepsTheValueWithinTheWeights) {
  using Picker = WeightedRandomPicker<char>;
  // Past 2^27 a hundred-millionth below the sum rounds back to the sum itself.
  constexpr double kHuge = 1 << 28;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Turns a pick or a logic_error into text, so that both fit one table; another kind of exception
  // fails the test.
  const auto outcome = [](const Picker::Weights& weights, double value) {
    Picker picker(1);
    picker.Add(weights);
    try {
      return std::string(1, picker.GetRandomPick(value));
    } catch (const std::logic_error& failure) {
      return std::string(failure.what());
    }
  };
  struct Case {
    Picker::Weights weights;
    double value;
    std::string outcome;  // the pick, or the failure
  };
  // Only a value at or past the sum is lowered, to 1e-8 below it. With weights 1 and 1e-9, the
  // value 1 is under the sum and picks B, while 1 + 1e-9 is lowered to about 0.99999999 and picks
  // A. A nan compares false with everything, so no item takes it.
  for (const auto& [weights, value, expected] : std::vector<Case>{
           {{{'A', 1}, {'B', 3}}, -5, "A"},
           {{{'A', 1}, {'B', 3}}, 4, "B"},
           {{{'A', 1}, {'B', 1e-9}}, 1, "B"},
           {{{'A', 1}, {'B', 1e-9}}, 1 + 1e-9, "A"},  // a share that small lies past the clamp
           {{{'A', 1}, {'B', 1e-9}}, 2, "A"},
           {{{'A', 1}, {'B', kHuge}}, kHuge + 1, "B"},
           {{}, -3, "Unreachable - [Random Value : -1e-08, Current Value : 0]"},  // raised to 0, then kept below it
           {{{'A', 1}, {'B', 3}}, nan, "Unreachable - [Random Value : nan, Current Value : 4]"},
       })
    EXPECT_EQ(outcome(weights, value), expected) << value << " among " << weights.size();
}

}  // namespace
