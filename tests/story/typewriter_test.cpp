#include "story/vn/typewriter.h"

#include <gtest/gtest.h>

namespace {

TEST(Typewriter, EveryStepIsOneWholeCharacterInItsOwnTags) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"a;b\n", {"a", "\n", "b"}},
      {"<b>x</b><i>y", {"<b>x</b>", "<i>y</i>"}},
      {"<b><i>z</i></b>", {"<i><b>z</b></i>"}},
      {"<color=#f00>r<color=red><b>g</color>s", {"<color=#f00>r</color>", "<b><color=red>g</color></b>", "<b>s</b>"}},
      {"<color=", {"<", "c", "o", "l", "o", "r", "="}},
      {"</i>a<i", {"a", "<", "i"}},
      {"종🔔ã", {"종", "🔔", "ã"}},
      {"", {}},
  };
  Typewriter typewriter;
  for (const auto& [line, steps] : cases) {
    typewriter.SplitText(line);
    EXPECT_EQ(typewriter.Steps(), steps) << line;
  }
}

TEST(Typewriter, KeepsSpareTimeButTypesOneStepAtATime) {
  Typewriter typewriter;
  typewriter.SplitText("abcd");
  EXPECT_FALSE(typewriter.Advance(0.02f));
  EXPECT_TRUE(typewriter.Advance(0.04f));
  EXPECT_EQ(typewriter.Typed(), "a");
  EXPECT_TRUE(typewriter.Advance(0));
  EXPECT_FALSE(typewriter.Advance(0));
  EXPECT_EQ(typewriter.Typed(), "ab");
}

}  // namespace
