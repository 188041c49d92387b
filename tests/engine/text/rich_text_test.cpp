/*
 * Checks how marked-up text is parsed into plain text and spans of style, and what is left as
 * written.
 */
#include "engine/text/rich_text.h"

#include <gtest/gtest.h>

namespace {

TEST(RichText, WhatIsNoSoundTagStaysText) {
  // Tags match in either case and may cross or stay open. A colour of two digits and sizes that
  // are negative, nan or huge are shown as text. Each stray byte becomes one replacement
  // character, so a letter cut after two bytes gives two.
  const std::pair<std::string, std::string> cases[] = {
      {"<b>a</b><I>b</I><size=20>c</size><color=\"red\">d</color>", "abcd"},
      {"<b><i>crossed</b></i> <b>left open", "crossed left open"},
      {"1 < 2 <b>so</b> 2 > 1 <3", "1 < 2 so 2 > 1 <3"},
      {"</b><u>x</u><b", "</b><u>x</u><b"},
      {"<color=#12>x</color>", "<color=#12>x</color>"},
      {"<size=-4><size=nan><size=1e9>", "<size=-4><size=nan><size=1e9>"},
      {"a\xFF\xC0\x80z\xEA\xB0", "a\uFFFD\uFFFD\uFFFDz\uFFFD\uFFFD"},
  };
  for (const auto& [source, shown] : cases) EXPECT_EQ(RichText::Parse(source).plain, shown);
  EXPECT_EQ(RichText::Parse("<b>a</b>", false).plain, "<b>a</b>");
}

TEST(RichText, ClosingATagRestoresTheOneAroundIt) {
  const RichText text = RichText::Parse("<color=#f00>가<color=#0000ff80><b><size=60>나</size></b></color>다</color>라");
  // Three tags close together without adding an empty span. The short #f00 doubles its digits, and
  // the last two of eight are opacity: 0x80 is 128 of 255.
  ASSERT_EQ(text.spans.size(), 4u);
  EXPECT_EQ(text.spans[0].style, TagStyle{.color = Color::Hex(0xFF0000)});
  EXPECT_EQ(text.spans[1].style, (TagStyle{.bold = true, .size = 60, .color = Color::Hex(0x0000FF, 128.0f / 255)}));
  EXPECT_EQ(text.spans[2].style, text.spans[0].style);
  EXPECT_EQ(text.spans[3].style, TagStyle{});
}

}  // namespace
