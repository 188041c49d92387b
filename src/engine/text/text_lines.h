// The inside of a `TextLayout`, shared by the code that makes it and the code that draws it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"

inline namespace engine {

class FontFace;

struct TextLayout::Lines {
  struct Glyph {
    FontFace* face;
    std::uint32_t id;
    std::uint32_t character;
    std::uint32_t span;
    Vec2 offset;  // from its character's place on the baseline, y up
  };
  struct Character {
    float x = 0;  // from the start of its line
    float advance = 0;
    float size = 0;
    bool startsCluster = false;  // false for an accent, say, which cannot be parted from its letter
  };
  struct Line {
    size_t end;  // in `characters`; it starts where the one before ends
    float width;
    float size;      // of its largest character
    float baseline;  // below the top of the text
  };

  TextFormat format;
  RichText text;
  std::vector<Character> characters;
  std::vector<Glyph> glyphs;  // the visible ones, in the order of their characters
  std::vector<Line> rows;
  Vec2 size;
  float maxWidth = 0;
  bool splitsWord = false;
  int missingGlyphs = 0;

  // Drawing notes these to tell a text that is being scaled from one at rest.
  float drawnScale = 0;
  std::int64_t rescaledFrame = -1;

  void Shape(std::string_view breaks);
  void ShapeRun(FontFace& face, size_t begin, size_t end, size_t firstSpan);
  void BreakLines(std::string_view breaks, float maxWidth);
  void EndLine(size_t begin, size_t end);
};

}  // namespace engine
