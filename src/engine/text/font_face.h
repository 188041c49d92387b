// One font file: shapes words with HarfBuzz and rasterises glyphs with FreeType, and remembers both. A font of colour
// bitmaps (emoji) is scaled from its nearest size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/texture_pages.h"

inline namespace engine {

// Lengths are fractions of the font size, y up.
struct ShapedGlyph {
  std::uint32_t id;       // 0 when the font lacks the character
  std::uint32_t cluster;  // the first character of the word that it stands for
  float advance;
  Vec2 offset;
};

struct GlyphImage {
  PageCell cell;
  Rect rect;  // in pixels from the pen, y down; empty for a blank glyph
};

class FontFace {
 public:
  // A glyph is rasterised at this many positions between one pixel and the next.
  static constexpr int kPhases = 3;
  static constexpr float kLargestPixelSize = 256;

  // None when the file is no font.
  static std::unique_ptr<FontFace> Open(const std::filesystem::path& file);
  ~FontFace();

  bool Has(char32_t character) const;
  // Whether its glyphs are pictures in colour, which text colour must not tint.
  bool IsColored() const;
  // Each result is good until the next call.
  const std::vector<ShapedGlyph>& Shape(std::u32string_view word);
  const GlyphImage& Image(std::uint32_t glyph, float pixelSize, int phase, bool slanted);

 private:
  struct State;
  FontFace();

  std::unique_ptr<State> state;
};

}  // namespace engine
