// A handle to a picture, cheap to copy and possibly none. Its size is known at once; its pixels are decoded on a worker
// thread when first needed, and may be dropped again while it is off screen.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/graphics/geometry.h"
#include "engine/scene/callback.h"

inline namespace engine {

struct SpriteData;

class Sprite {
 public:
  // Gives the bytes of a PNG or JPEG file, or none. Called on a worker thread, perhaps more than once.
  using Source = std::function<std::string()>;

  Sprite() = default;
  explicit Sprite(std::shared_ptr<SpriteData> data) : data(std::move(data)) {}

  // The built-in picture at `path` + ".png" under the assets folder, or none. The same path gives the same sprite.
  static Sprite Resource(std::string_view path);
  // A PNG file, with the nine-slice border of the ".border" file beside it, or none. Safe on any thread.
  static Sprite FromFile(std::string name, const std::filesystem::path& file);
  // Decodes on a worker, then calls `done` with the sprite, ready to draw, or with none if the bytes are no picture.
  static void Load(std::string name, Source source, const Owner& owner, std::function<void(Sprite)> done);

  // White, nine-sliced shapes to be tinted. A rectangle too small for its radius becomes a pill or a disc.
  static Sprite Rounded(float radius);
  static Sprite RoundedOutline(float radius, float thickness);
  // Fades out over `blur` units, all of them inside the rectangle it is drawn in.
  static Sprite SoftShadow(float radius, float blur);

  explicit operator bool() const { return data != nullptr; }
  bool operator==(const Sprite&) const = default;

  const std::string& Name() const;
  // In layout units; zero for none.
  Vec2 Size() const;
  // The nine-slice border, all zero for a plain picture.
  Insets Border() const;
  // Starts decoding ahead of the first draw.
  void Preload() const;

  SpriteData* Data() const { return data.get(); }

 private:
  std::shared_ptr<SpriteData> data;
};

}  // namespace engine
