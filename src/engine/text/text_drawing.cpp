#include "engine/engine.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/polygon.h"
#include "engine/os/time.h"
#include "engine/scene/scene.h"
#include "engine/text/font_face.h"
#include "engine/text/text_lines.h"

inline namespace engine {
namespace {

// Above this size the eye misses a third of a pixel in the spacing.
constexpr float kLargestPhasedSize = 36;
constexpr float kSmallestPixelSize = 1;
constexpr float kSizesPerDoubling = 3;

bool Near(float a, float b) { return std::abs(a - b) <= 1e-4f * std::abs(b); }

struct GlyphToDraw {
  FontFace& face;
  std::uint32_t id;
  Vec2 pen;  // in the object's own space
  float size;
  bool slanted;
  Color color;
};

// Pixel for pixel, on a baseline of whole pixels. `shift` is the fraction of a pixel that takes the line's start to a
// whole one, so that a text that slides keeps its shapes.
void DrawSharp(DrawList& list, const DrawState& state, const GlyphToDraw& glyph, float pixelSize, float shift) {
  const Vec2 pen = state.toPixels(glyph.pen);
  const float phases = pixelSize <= kLargestPhasedSize ? FontFace::kPhases : 1;
  const float steps = std::floor((pen.x + shift) * phases + 0.51f);
  const Vec2 corner{std::floor(steps / phases), std::floor(pen.y + 0.51f)};
  const GlyphImage& image =
      glyph.face.Image(glyph.id, pixelSize, static_cast<int>(steps - corner.x * phases), glyph.slanted);
  list.AddRect({corner + image.rect.min, corner + image.rect.max}, image.cell.Region(), glyph.color, state.clip);
}

// Stretched from one of a few sizes, so that a text that grows does not rasterise its glyphs anew on every frame.
void DrawStretched(DrawList& list, const DrawState& state, const GlyphToDraw& glyph, float pixelSize) {
  const float stepped = std::exp2(std::ceil(std::log2(pixelSize) * kSizesPerDoubling) / kSizesPerDoubling);
  const float rasterSize = std::min(std::round(stepped), FontFace::kLargestPixelSize);
  const GlyphImage& image = glyph.face.Image(glyph.id, rasterSize, 0, glyph.slanted);
  if (image.rect.IsEmpty()) return;
  const float unitsPerTexel = glyph.size / rasterSize;
  Polygon quad(image.rect, image.cell.Region().uv, glyph.color);
  quad.Map(state.toPixels * Transform{{unitsPerTexel, 0}, {0, -unitsPerTexel}, glyph.pen});
  list.AddPolygon(quad, image.cell.Region().texture, state.clip);
}

}  // namespace

void TextLayout::Draw(DrawList& list, const DrawState& state, Vec2 align, Color color, bool ignoreColorTags) const {
  color.a *= state.alpha;
  if (!(color.a > 0) || lines->glyphs.empty()) return;

  const Transform& toPixels = state.toPixels;
  const float scale = std::max(toPixels.xAxis.Length(), toPixels.yAxis.Length());
  const bool unscaled = Near(scale, Engine::Current().CanvasToPixels().xAxis.Length());
  if (lines->drawnScale != 0 && !Near(scale, lines->drawnScale)) lines->rescaledFrame = Time::Frame();
  lines->drawnScale = scale;
  const bool scaling = !unscaled && lines->rescaledFrame == Time::Frame();
  // Should this be the last step of the scaling, one more frame makes the text sharp.
  if (scaling) Scene::MarkChanged();
  const bool sharp = !scaling && Near(toPixels.xAxis.x, scale) && Near(toPixels.yAxis.y, -scale);

  const float top = Lerp(state.rect.min.y + lines->size.y, state.rect.max.y, align.y);
  auto glyph = lines->glyphs.begin();
  for (const Lines::Line& line : lines->rows) {
    const auto first = glyph;
    while (glyph != lines->glyphs.end() && glyph->character < line.end) ++glyph;
    const Vec2 start{Lerp(state.rect.min.x, state.rect.max.x - line.width, align.x), top - line.baseline};
    const Rect reach{start - Vec2{line.size, line.size}, start + Vec2{line.width + line.size, 2 * line.size}};
    if (toPixels.Bounds(reach).Intersect(state.clip).IsEmpty()) continue;

    const float startPixel = toPixels(start).x;
    const float shift = std::floor(startPixel + 0.51f) - startPixel;
    for (const Lines::Glyph& shaped : std::span(first, glyph)) {
      const Lines::Character& character = lines->characters[shaped.character];
      const TagStyle& style = lines->text.spans[shaped.span].style;
      // A shadow keeps its own colour, but hides with a character that a tag has made clear.
      Color tint = style.color && !ignoreColorTags ? *style.color : color;
      tint.a = color.a * (style.color ? style.color->a : 1);
      // An emoji keeps its colours, but a shadow is a shadow.
      if (shaped.face->IsColored() && !ignoreColorTags) tint = {1, 1, 1, tint.a};
      const float pixelSize = character.size * scale;
      if (!(pixelSize >= kSmallestPixelSize) || tint.a <= 0) continue;

      const GlyphToDraw toDraw{*shaped.face,
                               shaped.id,
                               start + Vec2{character.x, 0} + shaped.offset,
                               character.size,
                               lines->format.italic || style.italic,
                               tint};
      if (sharp && pixelSize <= FontFace::kLargestPixelSize) {
        DrawSharp(list, state, toDraw, pixelSize, shift);
      } else {
        DrawStretched(list, state, toDraw, pixelSize);
      }
    }
  }
}

}  // namespace engine
