#include "engine/text/text_layout.h"

#include <linebreak.h>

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
         c == 0xFEFF;
}
bool IsAccent(char32_t c) { return Within(c, 0x300, 0x36F); }

// For each character, whether a line must, may or may not end after it.
std::string FindBreaks(const std::u32string& characters) {
  [[maybe_unused]] static const bool ready = (init_linebreak(), true);
  // Unicode's rules would break between any two Korean syllables; as Latin letters they stay together.
  std::vector<utf32_t> classes(characters.size());
  std::ranges::transform(characters, classes.begin(), [](char32_t c) { return IsHangul(c) ? U'a' : c; });
  std::string breaks(characters.size(), LINEBREAK_NOBREAK);
  if (!classes.empty()) set_linebreaks_utf32(classes.data(), classes.size(), nullptr, breaks.data());
  return breaks;
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextFormat& format, float maxWidth)
    : lines(std::make_unique<Lines>()) {
  lines->format = format;
  lines->text = RichText::Parse(text, format.richText);
  const std::string breaks = FindBreaks(lines->text.characters);
  lines->Shape(breaks);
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
      if (runFace && (IsInvisible(c) || IsAccent(c))) {
        face = IsInvisible(c) ? runFace : &chain.FaceFor(text.characters[runStart]);
      } else if (!IsControl(c)) {
        face = &chain.FaceFor(c == '\t' ? U' ' : c);
      }
      if (face && face == runFace && breaks[i - 1] == LINEBREAK_NOBREAK &&
          characters[i].size == characters[i - 1].size) {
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
      if (breaks[i] == LINEBREAK_ALLOWBREAK) wordStart = next;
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
