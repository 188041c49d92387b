/*
 * Packs bitmaps into shared square pages, in shelves: rows of one height that fill from left to
 * right and stack downwards on the last page. Place frames a bitmap, finds or opens a shelf for
 * it, and queues the pixels as a write to the page. Cells hold their page weakly, so dropping the
 * pages is what marks them as no longer placed.
 */
#include "engine/graphics/texture_pages.h"

inline namespace engine {
namespace {

constexpr int kPageSide = 1024;
constexpr size_t kMostPages = 4;
constexpr int kWhiteSide = 4;

Rect UvOf(int x, int y, Vec2 size) {
  const Vec2 corner{static_cast<float>(x), static_cast<float>(y)};
  return {corner / kPageSide, (corner + size) / kPageSide};
}

// Repeats the outermost pixels once, so that filtering never reaches a neighbour.
Bitmap Framed(const Bitmap& bitmap) {
  Bitmap framed(bitmap.width + 2, bitmap.height + 2);
  for (int y = 0; y < framed.height; ++y) {
    const Pixel* row = &bitmap.At(0, std::clamp(y - 1, 0, bitmap.height - 1));
    framed.At(0, y) = row[0];
    std::copy_n(row, bitmap.width, &framed.At(1, y));
    framed.At(framed.width - 1, y) = row[bitmap.width - 1];
  }
  return framed;
}

}  // namespace

PageCell TexturePages::Place(const Bitmap& bitmap) {
  Bitmap framed = Framed(bitmap);
  Shelf& shelf = ShelfFor(framed.width, framed.height);
  const int left = shelf.used;
  shelf.used += framed.width;
  const std::shared_ptr<Texture>& page = pages[shelf.page];
  page->Write(left, shelf.top, std::move(framed));

  PageCell cell;
  cell.page = page;
  // The region leaves out the frame, hence the offset of 1.
  cell.region = {page.get(), UvOf(left + 1, shelf.top + 1, bitmap.Size())};
  return cell;
}

TexturePages::Shelf& TexturePages::ShelfFor(int width, int height) {
  const int step = height <= 64 ? 8 : 32;
  // Rounded up so that similar heights share a shelf: 21 becomes 24 and 70 becomes 96.
  height = (height + step - 1) / step * step;
  for (Shelf& shelf : shelves) {
    if (shelf.height == height && shelf.used + width <= kPageSide) return shelf;
  }
  if (pages.empty() || nextTop + height > kPageSide) AddPage();
  shelves.push_back({pages.size() - 1, nextTop, height, 0});
  nextTop += height;
  return shelves.back();
}

void TexturePages::AddPage() {
  if (pages.size() == kMostPages) {
    // The frame being drawn keeps the pages that it has used alive.
    pages.clear();
    // Shelves refer to pages by index, so they must go together.
    shelves.clear();
  }
  Texture& page = *pages.emplace_back(std::make_shared<Texture>(kPageSide, kPageSide));
  page.Write(0, 0, Bitmap(kWhiteSide, kWhiteSide, {255, 255, 255, 255}));
  // Only the inner 2 by 2 pixels, so that filtering at their edge still meets white.
  page.whiteUv = UvOf(1, 1, {kWhiteSide - 2, kWhiteSide - 2});
  nextTop = kWhiteSide;
}

}  // namespace engine
