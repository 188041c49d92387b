/*
 * Shapes a string into a layout and draws it in the object's rectangle, over an optional shadow.
 * Two layouts are cached: `measured` at the style's full size, and `shown` for the last rectangle,
 * possibly shrunk. Changes to the text, font or style drop both through Invalidate, and the next
 * measuring or drawing shapes them again, which is why the caches are mutable.
 */
#include "engine/ui/text.h"

#include <limits>

#include "engine/scene/scene_object.h"

inline namespace engine {
namespace {

constexpr float kUnbounded = std::numeric_limits<float>::infinity();
constexpr float kFitSlack = 1;
constexpr float kShrinkStep = 0.93f;
constexpr Vec2 kShadowOffset{0, -3};

bool Fits(const TextLayout& layout, Vec2 room) {
  return layout.Size().x <= room.x + kFitSlack && layout.Size().y <= room.y + kFitSlack;
}

}  // namespace

Text::Text(std::string text, const TextStyle& style) : Graphic(style.color), text(std::move(text)), style(style) {}

void Text::Invalidate() {
  measured = {};
  shown = {};
  MarkChanged();
}

void Text::SetText(std::string_view value) {
  if (text == value) return;
  text = value;
  Invalidate();
}

void Text::SetStyle(const TextStyle& value) {
  SetColor(value.color);
  if (Change(style, value)) Invalidate();
}

void Text::SetFontSize(float size) {
  if (Change(style.size, size)) Invalidate();
}

void Text::SetLineSpacing(float spacing) {
  if (Change(style.lineSpacing, spacing)) Invalidate();
}

// Alignment is applied when drawing and is no input of Shape, so the cached layouts stay valid.
void Text::SetAlign(Vec2 align) { Change(style.align, align); }

void Text::SetFont(const Font& value) {
  if (Change(font, value)) Invalidate();
}

std::shared_ptr<const TextLayout> Text::Shape(float size, float maxWidth) const {
  const TextFormat format{.font = font,
                          .size = size,
                          .bold = style.bold,
                          .italic = style.italic,
                          .lineSpacing = style.lineSpacing,
                          .richText = style.richText};
  return std::make_shared<TextLayout>(text, format, maxWidth);
}

// A layout made for one width also holds for any narrower one that its longest line still fits.
const std::shared_ptr<const TextLayout>& Text::Measured(float maxWidth) const {
  // A wider room always shapes anew, since words could move up a line. A layout made at 500 whose
  // longest line is 320 serves 400 as well, but not 300.
  if (!measured.layout || maxWidth > measured.room.x ||
      (maxWidth < measured.room.x && maxWidth + 0.01f < measured.layout->Size().x)) {
    measured = {Shape(style.size, maxWidth), {maxWidth, 0}};
  }
  return measured.layout;
}

// With fitWidth the width comes from the text, so it cannot also be the limit to wrap at.
float Text::WrapWidth(float width) const { return style.wrap && !style.fitWidth ? width : kUnbounded; }

float Text::PreferredWidth() const { return Measure(kUnbounded).x; }
float Text::PreferredHeight() const { return Measure(WrapWidth(Object().Size().x)).y; }
Vec2 Text::Measure(float maxWidth) const { return Measured(maxWidth)->Size(); }

const TextLayout& Text::LayoutIn(Vec2 room) const {
  if (shown.layout && (shown.room - room).Length() < 0.01f) return *shown.layout;
  const float width = WrapWidth(room.x);
  // Starts from the full-size layout that measuring uses. Shrinking replaces only the pointer in
  // `shown`, so preferred sizes never depend on the shrunk text.
  shown = {Measured(width), room};
  // From size 40 with minSize 36 the tries are 40, 37.2 and 36. The last one is kept even if it
  // does not fit, and a minSize of 0 skips the loop.
  for (float size = style.size; style.minSize > 0 && size > style.minSize;) {
    if (Fits(*shown.layout, room) && !shown.layout->SplitsWord()) break;
    size = std::max(style.minSize, size * kShrinkStep);
    shown.layout = Shape(size, width);
  }
  return *shown.layout;
}

const TextLayout& Text::Layout() const { return LayoutIn(Object().Size()); }

bool Text::Overflows() const { return !text.empty() && !Fits(Layout(), Object().Size()); }

void Text::OnLayout() {
  if (style.fitWidth) Object().SetWidth(PreferredWidth());
  if (style.fitHeight) Object().SetHeight(PreferredHeight());
}

void Text::Draw(DrawList& list, const DrawState& state) {
  if (text.empty() || GetColor().a <= 0) return;
  const TextLayout& layout = LayoutIn(state.rect.Size());
  if (style.shadow.a > 0) {
    DrawState shadowState = state;
    // Direction carries the offset through the object's transform, so the shadow scales and turns
    // with the text.
    shadowState.toPixels.origin += state.toPixels.Direction(kShadowOffset);
    // Drawn first to lie beneath the text, and faded along with it.
    layout.Draw(list, shadowState, style.align, style.shadow.WithAlpha(style.shadow.a * GetColor().a), true);
  }
  layout.Draw(list, state, style.align, GetColor());
}

}  // namespace engine
