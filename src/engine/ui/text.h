// A text, wrapped and aligned in its object's rectangle.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/place.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

inline namespace engine {

struct TextStyle {
  float size = 40;
  Color color = kWhite;
  Vec2 align = Anchor::Center;
  bool bold = false;
  bool italic = false;
  float lineSpacing = 1.15f;
  bool wrap = true;
  float minSize = 0;       // above 0: the text shrinks, as far as this, until it fits its rectangle
  bool fitHeight = false;  // the object's height follows the text
  bool fitWidth = false;   // the object's width follows the text, which does not wrap
  bool richText = true;
  Color shadow = kClear;

  bool operator==(const TextStyle&) const = default;
};

class Text : public Graphic {
 public:
  explicit Text(std::string text = {}, const TextStyle& style = {});

  const std::string& GetText() const { return text; }
  void SetText(std::string_view value);
  const TextStyle& Style() const { return style; }
  void SetStyle(const TextStyle& value);
  void SetFontSize(float size);
  void SetLineSpacing(float spacing);
  void SetAlign(Vec2 align);
  const Font& GetFont() const { return font; }
  void SetFont(const Font& value);

  // Without wrapping.
  float PreferredWidth() const;
  // At the object's present width.
  float PreferredHeight() const;
  // The room that the text takes when wrapped at `maxWidth`: its longest line, and all its lines.
  Vec2 Measure(float maxWidth) const;

  // As it is shown in the object's rectangle.
  const TextLayout& Layout() const;
  // Whether it sticks out of its rectangle even so.
  bool Overflows() const;

 protected:
  void OnLayout() override;
  void Draw(DrawList& list, const DrawState& state) override;

 private:
  struct Cached {
    std::shared_ptr<const TextLayout> layout;
    Vec2 room;
  };

  std::shared_ptr<const TextLayout> Shape(float size, float maxWidth) const;
  const std::shared_ptr<const TextLayout>& Measured(float maxWidth) const;
  const TextLayout& LayoutIn(Vec2 room) const;
  float WrapWidth(float width) const;
  void Invalidate();

  std::string text;
  TextStyle style;
  Font font;
  mutable Cached measured;
  mutable Cached shown;
};

}  // namespace engine
