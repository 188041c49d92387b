// Whatever the bytes, with or without the tags of rich text, a text lays out at any width and draws: it has a line,
// grows no wider than it is unbroken, and comes back the same at its own width if it fits.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/engine.h"
#include "engine/graphics/draw_list.h"
#include "engine/text/text_layout.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr float kUnbounded = std::numeric_limits<float>::infinity();
constexpr float kWidths[] = {0, 1, 41, 130, 517};
constexpr float kSlack = 0.05f;

bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y) && v.x >= 0 && v.y >= 0; }

void Check(std::string_view text, const TextFormat& format, float width, const TextLayout& unbroken) {
  const TextLayout layout(text, format, width);
  if (layout.LineCount() < 1 || !IsFinite(layout.Size())) std::abort();
  if (layout.Size().x > unbroken.Size().x + kSlack || layout.LineCount() < unbroken.LineCount()) std::abort();
  if (layout.IndexAt(layout.Size().x) > layout.PlainText().size()) std::abort();
  (void)layout.CaretX(text.size());
  // Unless a single glyph is wider than the line.
  const bool fits = layout.Size().x <= width + kSlack;
  if (fits && TextLayout(text, format, layout.Size().x).LineCount() != layout.LineCount()) std::abort();

  // Sharp at the canvas's own scale, and stretched when turned.
  DrawList list;
  const Rect everywhere{{-1e5f, -1e5f}, {1e5f, 1e5f}};
  const Transform canvas = Engine::Current().CanvasToPixels();
  const Transform turned = canvas * Transform{{0.8f, 0.6f}, {-0.6f, 0.8f}, {}};
  for (const Transform& toPixels : {canvas, turned}) {
    layout.Draw(list, {toPixels, {{0, 0}, layout.Size()}, everywhere}, {0, 1}, Color{});
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static test::TempDir folder;
  static Engine engine(EngineOptions{
      .display = {.headless = true}, .dataFolder = folder / "data", .manualClock = true, .seed = 1, .language = "en"});
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const TextFormat& format : {TextFormat{.size = 40}, TextFormat{.size = 23, .bold = true, .richText = false}}) {
    const TextLayout unbroken(text, format, kUnbounded);
    if (unbroken.LineCount() < 1 || !IsFinite(unbroken.Size())) std::abort();
    for (const float width : kWidths) Check(text, format, width, unbroken);
  }
  return 0;
}
