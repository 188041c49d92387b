/*
 * Converts PNG and JPEG files to straight-alpha RGBA pixels, writes PNG files, and prepares pixels
 * for being drawn scaled. File starts are checked before any decoding, so other formats are turned
 * away early. `Halved` and `BleedEdges` both average through `ColorSum`, which keeps the hidden
 * colour of clear pixels out of the result.
 */
#include "engine/graphics/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <mutex>

inline namespace engine {
namespace {

using namespace std::string_view_literals;
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The `sv` suffix keeps the zero bytes; a conversion from a plain C string would stop at the
// first.
constexpr std::string_view kPngStart = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"sv;
constexpr std::string_view kPngEnd = "IEND\xAE\x42\x60\x82"sv;
constexpr std::string_view kJpegStart = "\xFF\xD8\xFF"sv;
constexpr std::uint32_t kLargestSide = 8192;

// The library's own start-up on first use is not safe for two threads at once.
void StartCodecs() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

std::uint32_t BigEndian(std::string_view bytes) {
  std::uint32_t value = 0;
  // `char` may be signed, and without the cast a byte above 127 would fill the upper bits with
  // ones. The bytes 0, 0, 1, 44 give 300.
  for (const char byte : bytes) value = value << 8 | static_cast<std::uint8_t>(byte);
  return value;
}

// A mean of colours in which each counts as much as it is visible.
struct ColorSum {
  unsigned r = 0, g = 0, b = 0, weight = 0;

  void Add(Pixel pixel) {
    r += pixel.r * pixel.a;
    g += pixel.g * pixel.a;
    b += pixel.b * pixel.a;
    weight += pixel.a;
  }

  // One opaque red and one clear black pixel give full red, not half. Adding `weight / 2` rounds
  // to nearest, and a sum with nothing visible gives clear black.
  Pixel Mean(unsigned alpha) const {
    if (weight == 0) return {};
    const auto mean = [this](unsigned sum) { return static_cast<std::uint8_t>((sum + weight / 2) / weight); };
    return {mean(r), mean(g), mean(b), static_cast<std::uint8_t>(alpha)};
  }
};

}  // namespace

Bitmap Bitmap::Decode(std::string_view file) {
  if (!PngSize(file) && !file.starts_with(kJpegStart)) return {};
  StartCodecs();
  // The 1 makes the library close the stream, which reads straight from `file` without a copy.
  Surface surface(IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1), SDL_FreeSurface);
  // `SDL_ConvertPixels` gets just a format and raw pixels, so a palette or colour key has to be
  // resolved into RGBA first.
  if (surface && (surface->format->palette || SDL_HasColorKey(surface.get()))) {
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  if (!surface) return {};
  Bitmap bitmap(surface->w, surface->h);
  const bool converted = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                                           surface->pitch, SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(),
                                           bitmap.width * static_cast<int>(sizeof(Pixel))) == 0;
  return converted ? std::move(bitmap) : Bitmap();
}

bool Bitmap::SavePng(const std::filesystem::path& file) const {
  StartCodecs();
  // The surface borrows `pixels` and does not free them; saving just reads, which is why the
  // `const_cast` is harmless.
  const Surface surface(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(pixels.data()), width, height, 32,
                                         width * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  return surface && IMG_SavePNG(surface.get(), file.c_str()) == 0;
}

bool Bitmap::IsOpaque() const {
  return std::ranges::all_of(pixels, [](Pixel pixel) { return pixel.a == 255; });
}

Bitmap Bitmap::Halved() const {
  Bitmap half((width + 1) / 2, (height + 1) / 2);
  for (int y = 0; y < half.height; ++y) {
    const Pixel* upper = &At(0, 2 * y);
    const Pixel* lower = &At(0, std::min(2 * y + 1, height - 1));
    for (int x = 0; x < half.width; ++x) {
      const int left = 2 * x;
      // With an odd width the last column counts twice: a width of 5 gives 3, and x = 2 reads
      // column 4 for both sides.
      const int right = std::min(left + 1, width - 1);
      ColorSum sum;
      sum.Add(upper[left]);
      sum.Add(upper[right]);
      sum.Add(lower[left]);
      sum.Add(lower[right]);
      // `weight` is the sum of four alphas, so one opaque pixel among clear ones gives (255 + 2) /
      // 4 = 64.
      half.At(x, y) = sum.Mean((sum.weight + 2) / 4);
    }
  }
  return half;
}

void Bitmap::BleedEdges() {
  for (int y = 0; y < height; ++y) {
    const Pixel* rows[] = {&At(0, std::max(y - 1, 0)), &At(0, y), &At(0, std::min(y + 1, height - 1))};
    for (int x = 0; x < width; ++x) {
      if (At(x, y).a != 0) continue;
      const int left = std::max(x - 1, 0);
      const int right = std::min(x + 1, width - 1);
      int visible = 0;
      for (const Pixel* row : rows) visible |= row[left].a | row[x].a | row[right].a;
      if (!visible) continue;
      ColorSum sum;
      for (const Pixel* row : rows) {
        for (int column = left; column <= right; ++column) sum.Add(row[column]);
      }
      // Alpha stays 0, so a filled pixel adds nothing to later sums. That lets this work in place
      // and spreads colour by one pixel only.
      At(x, y) = sum.Mean(0);
    }
  }
}

std::optional<Vec2> PngSize(std::string_view header) {
  if (header.size() < kPngHeaderBytes || !header.starts_with(kPngStart)) return std::nullopt;
  // The start is 16 bytes long, so width lies at byte 16 and height at byte 20, which makes the 24
  // of `kPngHeaderBytes`.
  const std::uint32_t width = BigEndian(header.substr(kPngStart.size(), 4));
  const std::uint32_t height = BigEndian(header.substr(kPngStart.size() + 4, 4));
  if (std::min(width, height) == 0 || std::max(width, height) > kLargestSide) return std::nullopt;
  return Vec2{static_cast<float>(width), static_cast<float>(height)};
}

std::optional<Vec2> CheckPicture(std::string_view file) {
  // A PNG passes on its header and end marker alone, and bytes after the marker are allowed. A
  // JPEG has to be decoded.
  if (const auto size = PngSize(file)) return file.rfind(kPngEnd) != std::string_view::npos ? size : std::nullopt;
  const Bitmap bitmap = Bitmap::Decode(file);
  return bitmap.IsEmpty() ? std::nullopt : std::optional(bitmap.Size());
}

}  // namespace engine
