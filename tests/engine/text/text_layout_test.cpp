/*
 * Checks line breaks, sizes, fallback glyphs and caret places of laid-out text. Many expected
 * widths are not written as numbers but measured by WidthOf on a sample, so they follow the font
 * in use. A test passes an unbounded width to keep only the breaks in the text, and a width of
 * zero to break wherever that is allowed.
 */
#include "engine/text/text_layout.h"

#include <limits>

#include "tests/support/engine_test.h"

namespace {

using TextLayoutTest = test::EngineTest;
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

float WidthOf(std::string_view text) { return TextLayout(text, {}, kUnbounded).Size().x; }

TEST_F(TextLayoutTest, LinesBreakBetweenWordsUnlessAWordIsTooWide) {
  struct Case {
    std::string text, fits, widest;
    int lines;
    bool splits;
  };
  // In the first case the column is two letters short, so the whole second word moves down and
  // becomes the widest line. Seven letters in a column of three give 3 + 3 + 1. In the last case a
  // carriage return and line feed are one break, empty lines count, and spaces at a line's end add
  // no width.
  const Case cases[] = {
      {"오늘은 반갑습니다", "오늘은 반갑습", "반갑습니다", 2, false},
      {"a coração", "a coraçã", "coração", 2, false},
      {"go 10\u00A0gems", "go 10 gem", "10\u00A0gems", 2, false},
      {"가나다라마바사", "가나다", "가나다", 3, true},
      {"one   \r\n\ntwo\n", "one two", "one", 4, false},
  };
  for (const Case& c : cases) {
    const TextLayout layout(c.text, {}, WidthOf(c.fits));
    EXPECT_EQ(layout.LineCount(), c.lines) << c.text;
    EXPECT_EQ(layout.SplitsWord(), c.splits) << c.text;
    EXPECT_NEAR(layout.Size().x, WidthOf(c.widest), 0.01) << c.text;
  }
  // Even without width a line takes one letter, so the layout comes to an end.
  EXPECT_EQ(TextLayout("abc", {}, 0).LineCount(), 3);
}

TEST_F(TextLayoutTest, ItsOwnWidthGivesTheSameLines) {
  const std::string text = "Ação, coração e 별빛 우체국에서 <size=70>온</size> 편지: a well-kept secret…  isn't it?";
  for (float width = 80; width < 1200; width += 13) {
    const TextLayout first(text, {}, width);
    // A box shrunk to its text must not wrap again, which the slightest rounding could cause when
    // the width is exactly that of the widest line.
    EXPECT_EQ(TextLayout(text, {}, first.Size().x).Size(), first.Size()) << width;
  }
}

TEST_F(TextLayoutTest, HeightFollowsTheLargestSizeOfEachLineAndTheSpacing) {
  // One letter at 100 sets the height of its whole line, and the next line is back at 40. The
  // total rests on the metrics of the font used when none is named.
  EXPECT_NEAR(TextLayout("a<size=100>b</size>\nc", {.size = 40, .lineSpacing = 2}, kUnbounded).Size().y, 276, 0.01);
}

TEST_F(TextLayoutTest, ColourTagsDoNotMoveLetters) {
  std::string tagged;
  // Each letter gets a tag of its own: A has the code 65 and so the colour #f55. Widths can match
  // only if spacing between pairs such as AV is worked out across the tags.
  for (const char letter : std::string("AVATAR Toy office"))
    tagged += fmt::format("<color=#f{0}{0}>{1}</color>", letter % 10, letter);
  EXPECT_EQ(WidthOf(tagged), WidthOf("AVATAR Toy office"));
}

TEST_F(TextLayoutTest, EveryTypefaceFallsBackForWhatItLacks) {
  for (const char* name : {"NanumSquareNeo-bRg", "NotoSansKR-Medium", "Boku2-Bold", "NotoSansThai-Bold",
                           "RobotoCondensed-Regular", "OpenSans-Regular"}) {
    const TextFormat format{.font = Font::Load(std::string("Fonts/") + name)};
    const auto text = "Ação 한국어 똠뷁 日本語 ภาษาไทย Tiếng Русский ♥\uFE0F★→✓ <b>é굵게</b>\t\uFFFD";
    EXPECT_EQ(TextLayout(text, format, kUnbounded).MissingGlyphs(), 0) << name;
  }
  // This private-use character is in none of the fonts, which shows that the count does rise when
  // a glyph is lacking.
  EXPECT_EQ(TextLayout("a\U0010FFF0", {}, kUnbounded).MissingGlyphs(), 1);
}

// A flag is a pair of letters that stays whole; a letter alone, a tag sequence, a family joined by ZWJ, a keycap and
// text cut in a character lay out as well.
TEST_F(TextLayoutTest, EmojiSequencesStayWholeAndAnyTextLaysOut) {
  struct Case {
    std::string text;
    int linesAtNoWidth;
  };
  // At no width, the lines count the pieces that cannot be split: two flags are four letters but
  // two lines.
  const Case cases[] = {
      {"🇧🇷", 1},
      {"🇧🇷🇰🇷", 2},
      {"\U0001F1E7", 1},
      {"🏴\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F", 1},
      {"👨‍👩‍👧‍👦", 1},
      {"👍🏽", 1},
      {"1\uFE0F\u20E3", 1},
      {"e\u0301\u0301", 1},
      {"\uFFFE\U0010FFFF", 2},
      {"a\xF0\x9F\x87", 4},  // each stray byte stands for itself
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextLayout(c.text, {}, 0).LineCount(), c.linesAtNoWidth) << c.text;
    EXPECT_EQ(TextLayout(c.text, {}, kUnbounded).LineCount(), 1) << c.text;
  }
  // The pair is drawn as one flag, narrower than its two letters set apart.
  EXPECT_LT(WidthOf("🇧🇷"), WidthOf("🇧") + WidthOf("🇷"));
  // A keycap or a heart that asks for the emoji style is one picture, as wide as any emoji.
  for (const char* emoji : {"1\uFE0F\u20E3", "#\u20E3", "\u2665\uFE0F"})
    EXPECT_NEAR(WidthOf(emoji), WidthOf("🎁"), 0.5) << emoji;
  // Emoji come from the colour font, in every typeface.
  EXPECT_EQ(TextLayout("🎁✨🇧🇷👨‍👩‍👧 <b>🎉</b>", {.font = Font::Load("Fonts/OpenSans-Regular")},
                       kUnbounded)
                .MissingGlyphs(),
            0);
}

TEST_F(TextLayoutTest, ACaretStandsOnlyBetweenWholeCharacters) {
  const TextLayout layout("a한e\u0301 ", {}, kUnbounded);
  // Indices count UTF-8 bytes: 한 takes three, and e with its accent three, so 2, 3, 5 and 6 lie
  // inside a character. A point just left of a caret still leads back to it, even before the start
  // of the text.
  for (const size_t index : {0, 1, 4, 7, 8}) EXPECT_EQ(layout.IndexAt(layout.CaretX(index) - 1), index);
}

}  // namespace
