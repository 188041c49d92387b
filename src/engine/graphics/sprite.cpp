/*
 * Makes sprite handles from files, byte sources and shapes, and answers questions about them, with
 * an empty handle standing for none. A file's size and border are read at once, but its pixels
 * wait behind a source function that reads the whole file when called. Resource and shape sprites
 * are remembered, so equal requests share one SpriteData and compare equal.
 */
#include "engine/graphics/sprite.h"

#include <fstream>
#include <map>

#include "engine/engine.h"
#include "engine/graphics/picture_cache.h"
#include "engine/scene/local.h"

inline namespace engine {
namespace {

struct KnownSprites {
  std::map<std::string, Sprite, std::less<>> resources;
  std::map<Shape, Sprite> shapes;
};

// Gives fewer bytes when the file is shorter, and an empty string when it cannot be opened.
std::string ReadStart(const std::filesystem::path& file, size_t bytes) {
  std::string content(bytes, '\0');
  std::ifstream stream(file, std::ios::binary);
  stream.read(content.data(), static_cast<std::streamsize>(bytes));
  content.resize(static_cast<size_t>(stream.gcount()));
  return content;
}

Insets ReadBorder(std::filesystem::path picture) {
  std::ifstream stream(picture.replace_extension(".border"));
  Insets border;
  // The order is left, bottom, right, top; if one number is missing or malformed, the whole border
  // is zero.
  return stream >> border.left >> border.bottom >> border.right >> border.top ? border : Insets{};
}

Sprite ShapeSprite(const Shape& shape) {
  Sprite& sprite = Local<KnownSprites>().shapes[shape];
  if (!sprite) {
    auto data = std::make_shared<SpriteData>();
    data->shape = shape;
    data->border = Insets::All(shape.CornerSide());
    // Just the borders with no middle: radius 10 gives a border of 10 and a size of 20 by 20.
    data->size = data->border.Total();
    sprite = Sprite(std::move(data));
  }
  return sprite;
}

}  // namespace

Sprite Sprite::FromFile(std::string name, const std::filesystem::path& file) {
  const std::optional<Vec2> size = PngSize(ReadStart(file, kPngHeaderBytes));
  if (!size) return {};
  auto data = std::make_shared<SpriteData>();
  data->name = std::move(name);
  data->size = *size;
  data->border = ReadBorder(file);
  data->source = [file] {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(file, error);
    return error ? std::string() : ReadStart(file, bytes);
  };
  return Sprite(std::move(data));
}

Sprite Sprite::Resource(std::string_view path) {
  auto& resources = Local<KnownSprites>().resources;
  if (const auto found = resources.find(path); found != resources.end()) return found->second;

  const std::filesystem::path relative = std::filesystem::path(std::string(path) + ".png").lexically_normal();
  // The path a/../../b normalises to ../b.png, which climbs out of the assets folder; an absolute
  // path would replace that folder when joined to it.
  if (relative.is_absolute() || *relative.begin() == "..") return {};
  const Sprite sprite = FromFile(relative.stem().string(), Engine::Current().Options().assetsFolder / relative);
  // An empty result is remembered too, so a missing file is looked for once.
  return resources[std::string(path)] = sprite;
}

void Sprite::Load(std::string name, Source source, const Owner& owner, std::function<void(Sprite)> done) {
  auto data = std::make_shared<SpriteData>();
  data->name = std::move(name);
  // Calling an empty std::function throws, so a missing source becomes one that gives no bytes.
  data->source = source ? std::move(source) : [] { return std::string(); };
  Local<PictureCache>().Open(*data, Tie(owner, [data, done = std::move(done)](bool isPicture) {
    Call(done, isPicture ? Sprite(data) : Sprite());
  }));
}

Sprite Sprite::Rounded(float radius) { return ShapeSprite({.radius = radius}); }

Sprite Sprite::RoundedOutline(float radius, float thickness) {
  return ShapeSprite({.radius = radius, .thickness = thickness});
}

Sprite Sprite::SoftShadow(float radius, float blur) { return ShapeSprite({.radius = radius, .blur = blur}); }

const std::string& Sprite::Name() const {
  // Static, because a reference to it outlives the call.
  static const std::string kNoName;
  return data ? data->name : kNoName;
}

Vec2 Sprite::Size() const { return data ? data->size : Vec2{}; }

Insets Sprite::Border() const { return data ? data->border : Insets{}; }

void Sprite::Preload() const {
  if (data) Local<PictureCache>().Preload(*data);
}

}  // namespace engine
