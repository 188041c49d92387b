// A text shaped and broken into lines, in layout units, ready to be measured and drawn at any scale.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics/color.h"
#include "engine/graphics/draw_state.h"
#include "engine/text/font.h"

inline namespace engine {

class DrawList;

struct TextFormat {
  Font font;
  float size = 40;
  bool bold = false;
  bool italic = false;
  float lineSpacing = 1;  // a line is 1.15 times its size high, and the next starts this many such heights lower
  bool richText = true;   // <b> <i> <color=...> <size=...>
};

class TextLayout {
 public:
  // Lines break at `maxWidth`, which may be infinite. Laying out again at Size().x gives the same lines.
  TextLayout(std::string_view text, const TextFormat& format, float maxWidth);
  ~TextLayout();

  Vec2 Size() const;
  int LineCount() const;
  // Whether a word had to be cut because it is wider than a line.
  bool SplitsWord() const;
  // Characters that no installed font has.
  int MissingGlyphs() const;
  // The text without its tags.
  const std::string& PlainText() const;
  // For one line of plain text: how far from its start the caret before byte `index` stands, and the reverse.
  float CaretX(size_t index) const;
  size_t IndexAt(float x) const;

  // Draws into `state.rect`; `align` is a fraction of it, (0, 1) being top left. A colour tag replaces `color` but
  // keeps its alpha, unless `ignoreColorTags` (for a shadow).
  void Draw(DrawList& list, const DrawState& state, Vec2 align, Color color, bool ignoreColorTags = false) const;

 private:
  struct Lines;
  std::unique_ptr<Lines> lines;
};

}  // namespace engine
