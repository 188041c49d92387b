// Pixels in main memory, and the picture files they come from. Safe on any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/graphics/geometry.h"

inline namespace engine {

// Straight alpha.
struct Pixel {
  std::uint8_t r, g, b, a;

  bool operator==(const Pixel&) const = default;
};

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // the top row first

  Bitmap() = default;
  Bitmap(int width, int height, Pixel fill = {})
      : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}

  // Empty unless `file` holds a whole PNG or JPEG picture.
  static Bitmap Decode(std::string_view file);
  bool SavePng(const std::filesystem::path& file) const;

  bool IsEmpty() const { return pixels.empty(); }
  bool IsOpaque() const;
  Vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  Pixel& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

  // Half the size, rounded up; each pixel is the mean of four, weighted by their alpha.
  Bitmap Halved() const;
  // Gives clear pixels the colour of their visible neighbours, or filtering would pull a dark fringe out of them.
  void BleedEdges();
};

// How many bytes of a file `PngSize` looks at.
inline constexpr size_t kPngHeaderBytes = 24;
std::optional<Vec2> PngSize(std::string_view header);
// The size of the picture in `file`, or none when it is no picture or is cut short. A PNG is not decoded for this.
std::optional<Vec2> CheckPicture(std::string_view file);

}  // namespace engine
