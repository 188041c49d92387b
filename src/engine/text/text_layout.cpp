#include "engine/text/text_layout.h"

#include <unicode/ubrk.h>
#include <unicode/utf16.h>

#include <array>

#include "engine/scene/local.h"
#include "engine/text/font_library.h"
#include "engine/text/text_lines.h"

inline namespace engine {
namespace {

// As fractions of the font size. The baseline puts capitals and Hangul in the middle of the line.
constexpr float kLineHeight = 1.15f;
constexpr float kBaseline = 0.925f;
// A width that has been through a layout comes back with a rounding error.
constexpr float kWidthSlack = 0.05f;

// What `FindBreaks` says of the place after a character.
constexpr char kMustBreak = 0;
constexpr char kMayBreak = 1;
constexpr char kNoBreak = 2;

constexpr bool Within(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

bool IsHangul(char32_t c) {
  return Within(c, 0xAC00, 0xD7FF) || Within(c, 0x1100, 0x11FF) || Within(c, 0x3130, 0x318F);
}
bool IsNewline(char32_t c) { return Within(c, '\n', '\r') || c == 0x85 || c == 0x2028 || c == 0x2029; }
bool IsControl(char32_t c) { return (c < ' ' && c != '\t') || Within(c, 0x7F, 0x9F) || IsNewline(c); }
// These may hang over the end of a line.
bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || IsControl(c); }
// Joiners, variation selectors and the like: the shaper hides them, whichever font it is given.
bool IsInvisible(char32_t c) {
  return c == 0xAD || Within(c, 0x200B, 0x200F) || Within(c, 0x2060, 0x2064) || Within(c, 0xFE00, 0xFE0F) ||
         c == 0xFEFF || Within(c, 0xE0000, 0xE0FFF);
}
bool IsAccent(char32_t c) { return Within(c, 0x300, 0x36F); }

constexpr char32_t kEmojiStyle = 0xFE0F;
constexpr char32_t kKeycap = 0x20E3;
// A digit, # or * before a keycap, or a character before the emoji variation selector, is drawn as an emoji: "1️⃣", "♥️".
bool AsksForEmoji(const std::u32string& characters, size_t i) {
  const auto at = [&](size_t k) { return k < characters.size() ? characters[k] : U'\0'; };
  return at(i + 1) == kKeycap || (at(i + 1) == kEmojiStyle && (at(i + 2) == kKeycap || at(i) > 0x7F));
}

// The text as ICU reads it, in UTF-16; `ends[k]` is the code unit after character k.
struct Utf16Text {
  std::u16string units;
  std::vector<std::int32_t> ends;

  Utf16Text(const std::u32string& characters, bool forLines) : ends(characters.size()) {
    units.reserve(characters.size());
    for (size_t i = 0; i < characters.size(); ++i) {
      char32_t c = characters[i];
      // Unicode's rules would break between any two Korean syllables; as Latin letters they stay together.
      if (forLines && IsHangul(c)) c = U'a';
      if (c > 0x10FFFF || Within(c, 0xD800, 0xDFFF)) c = 0xFFFD;
      if (c > 0xFFFF) {
        units.push_back(static_cast<char16_t>(U16_LEAD(c)));
        units.push_back(static_cast<char16_t>(U16_TRAIL(c)));
      } else {
        units.push_back(static_cast<char16_t>(c));
      }
      ends[i] = static_cast<std::int32_t>(units.size());
    }
  }

  // Calls `found(k, status)` for each boundary of `type` that follows character k, with its rule status. False when
  // ICU refuses the text.
  template <class Found>
  bool Boundaries(UBreakIteratorType type, Found found) const;
};

// ICU builds a break iterator from its rules, which takes far longer than a line; each engine keeps one of each type.
class BreakIterators {
 public:
  BreakIterators() = default;
  BreakIterators(const BreakIterators&) = delete;
  BreakIterators& operator=(const BreakIterators&) = delete;
  ~BreakIterators() {
    for (UBreakIterator* iterator : made) ubrk_close(iterator);
  }

  // On `text`, or none when ICU refuses it.
  UBreakIterator* On(UBreakIteratorType type, std::u16string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator*& iterator = type == UBRK_LINE ? made[0] : made[1];
    if (!iterator) iterator = ubrk_open(type, "", nullptr, 0, &status);
    if (U_FAILURE(status) || !iterator) return nullptr;
    ubrk_setText(iterator, text.data(), static_cast<std::int32_t>(text.size()), &status);
    return U_SUCCESS(status) ? iterator : nullptr;
  }

 private:
  std::array<UBreakIterator*, 2> made{};
};

template <class Found>
bool Utf16Text::Boundaries(UBreakIteratorType type, Found found) const {
  UBreakIterator* iterator = Local<BreakIterators>().On(type, units);
  if (!iterator) return false;
  size_t character = 0;
  for (std::int32_t at = ubrk_following(iterator, 0); at != UBRK_DONE; at = ubrk_next(iterator)) {
    while (character < ends.size() && ends[character] < at) ++character;
    // A boundary inside a character (never seen) is left out rather than trusted.
    if (character < ends.size() && ends[character] == at) found(character, ubrk_getRuleStatus(iterator));
  }
  return true;
}

// For each character, whether a line must, may or may not end after it. Text that the rules cannot take keeps no
// breaks, so that it is cut where a glyph ends.
std::string FindBreaks(const Utf16Text& text) {
  std::string breaks(text.ends.size(), kNoBreak);
  if (!text.Boundaries(UBRK_LINE, [&](size_t character, std::int32_t status) {
        breaks[character] = status >= UBRK_LINE_HARD ? kMustBreak : kMayBreak;
      })) {
    std::ranges::fill(breaks, kNoBreak);
  }
  return breaks;
}

// For each character, whether it ends what a reader sees as one character: a flag, a family, a letter and its marks.
std::vector<bool> FindCharacterEnds(const Utf16Text& text) {
  std::vector<bool> ends(text.ends.size(), false);
  if (!text.Boundaries(UBRK_CHARACTER, [&](size_t character, std::int32_t) { ends[character] = true; })) {
    ends.assign(ends.size(), true);
  }
  return ends;
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextFormat& format, float maxWidth)
    : lines(std::make_unique<Lines>()) {
  lines->format = format;
  lines->text = RichText::Parse(text, format.richText);
  const std::string breaks = FindBreaks(Utf16Text(lines->text.characters, true));
  lines->Shape(breaks);
  // No line or caret parts what a reader sees as one character, whatever the fonts made of it.
  const std::vector<bool> ends = FindCharacterEnds(Utf16Text(lines->text.characters, false));
  for (size_t i = 1; i < ends.size(); ++i) lines->characters[i].startsCluster &= ends[i - 1];
  lines->BreakLines(breaks, maxWidth);
}

TextLayout::~TextLayout() = default;

// A run is as much of a word as has one font and one size. Colour and slant do not end it.
void TextLayout::Lines::Shape(std::string_view breaks) {
  characters.resize(text.characters.size());
  glyphs.reserve(characters.size());
  FontLibrary& library = Local<FontLibrary>();
  FontFace* runFace = nullptr;
  size_t runStart = 0;
  size_t runSpan = 0;
  size_t i = 0;
  for (size_t span = 0; span < text.spans.size(); ++span) {
    const TagStyle& style = text.spans[span].style;
    FontChain& chain = library.Chain(format.font, format.bold || style.bold);
    for (; i < text.spans[span].end; ++i) {
      const char32_t c = text.characters[i];
      characters[i].size = style.size.value_or(format.size);
      FontFace* face = nullptr;
      if (runFace && (IsInvisible(c) || (c == kKeycap && runFace->Has(c)))) {
        face = runFace;
      } else if (runFace && IsAccent(c)) {
        face = &chain.FaceFor(text.characters[runStart]);
      } else if (AsksForEmoji(text.characters, i)) {
        face = chain.EmojiFaceFor(c);
        if (!face) face = &chain.FaceFor(c);
      } else if (!IsControl(c)) {
        face = &chain.FaceFor(c == '\t' ? U' ' : c);
      }
      if (face && face == runFace && breaks[i - 1] == kNoBreak && characters[i].size == characters[i - 1].size) {
        continue;
      }
      if (runFace) ShapeRun(*runFace, runStart, i, runSpan);
      characters[i].startsCluster = true;
      runFace = face;
      runStart = i;
      runSpan = span;
    }
  }
  if (runFace) ShapeRun(*runFace, runStart, i, runSpan);
}

void TextLayout::Lines::ShapeRun(FontFace& face, size_t begin, size_t end, size_t firstSpan) {
  const float fontSize = characters[begin].size;
  auto span = static_cast<std::uint32_t>(firstSpan);
  for (const ShapedGlyph& glyph : face.Shape(std::u32string_view(text.characters).substr(begin, end - begin))) {
    const auto index = static_cast<std::uint32_t>(begin + glyph.cluster);
    Character& character = characters[index];
    character.startsCluster = true;
    while (text.spans[span].end <= index) ++span;
    if (!IsBlank(text.characters[index])) {
      glyphs.push_back({&face, glyph.id, index, span, Vec2{character.advance, 0} + glyph.offset * fontSize});
      missingGlyphs += glyph.id == 0;
    }
    character.advance += text.characters[index] == '\t' ? fontSize : glyph.advance * fontSize;
  }
}

void TextLayout::Lines::BreakLines(std::string_view breaks, float maxWidth) {
  this->maxWidth = maxWidth;
  const std::u32string& source = text.characters;
  size_t start = 0;
  size_t wordStart = 0;
  float x = 0;
  for (size_t i = 0; i < source.size();) {
    Character& character = characters[i];
    size_t next = i + 1;
    const bool overflows =
        i > start && character.startsCluster && !IsBlank(source[i]) && x + character.advance > maxWidth + kWidthSlack;
    const bool mustBreak = IsNewline(source[i]) && !(source[i] == '\r' && source[next] == '\n');
    if (overflows) {
      splitsWord |= wordStart == start;
      next = wordStart == start ? i : wordStart;
    } else {
      character.x = x;
      x += character.advance;
      if (breaks[i] == kMayBreak) wordStart = next;
    }
    if (overflows || mustBreak) {
      EndLine(start, next);
      start = wordStart = next;
      x = 0;
    }
    i = next;
  }
  EndLine(start, source.size());
}

void TextLayout::Lines::EndLine(size_t begin, size_t end) {
  Line line{.end = end, .width = 0, .size = begin == end ? format.size : 0};
  for (size_t i = begin; i < end; ++i) {
    line.size = std::max(line.size, characters[i].size);
    if (!IsBlank(text.characters[i])) line.width = characters[i].x + characters[i].advance;
  }
  // A line that fits only by the slack counts as the width it was given, or laid out again at its own width it could
  // take one more word.
  if (line.width > maxWidth && line.width <= maxWidth + kWidthSlack) line.width = maxWidth;
  float top = 0;
  if (!rows.empty()) top = rows.back().baseline + rows.back().size * (kLineHeight * format.lineSpacing - kBaseline);
  line.baseline = top + line.size * kBaseline;
  size = {std::max(size.x, line.width), top + line.size * kLineHeight};
  rows.push_back(line);
}

Vec2 TextLayout::Size() const { return lines->size; }

int TextLayout::LineCount() const { return static_cast<int>(lines->rows.size()); }

bool TextLayout::SplitsWord() const { return lines->splitsWord; }

int TextLayout::MissingGlyphs() const { return lines->missingGlyphs; }

const std::string& TextLayout::PlainText() const { return lines->text.plain; }

float TextLayout::CaretX(size_t index) const {
  float x = 0;
  for (size_t i = 0, byte = 0; i < lines->characters.size() && byte < index; ++i) {
    x += lines->characters[i].advance;
    byte += Utf8Length(lines->text.characters[i]);
  }
  return x;
}

size_t TextLayout::IndexAt(float x) const {
  size_t byte = 0;
  for (size_t i = 0; i < lines->characters.size(); ++i) {
    const Lines::Character& character = lines->characters[i];
    if (character.startsCluster && x < character.advance / 2) break;
    x -= character.advance;
    byte += Utf8Length(lines->text.characters[i]);
  }
  return byte;
}

}  // namespace engine
