/*
 * Keeps a sprite's picture as levels, where each next one is halved again, and finds the best one
 * at hand for a drawing scale. When the wanted level is absent, Use has Decode fetch it on a
 * worker and returns another level meanwhile. The finished decode goes to Store, which keeps the
 * bitmaps and, for large pictures, has Trim drop what was not drawn lately. RegionOf moves a
 * bitmap to a texture or a shared page once it is drawn. A level with zero bytes is absent.
 */
#include "engine/graphics/picture_cache.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/engine.h"
#include "engine/os/time.h"
#include "engine/os/workers.h"
#include "engine/scene/local.h"
#include "engine/scene/scene.h"

inline namespace engine {
namespace {

constexpr int kCoarsest = SpriteData::kLevelCount - 1;
constexpr float kLargestSmallSide = 320;
// Compared with the bitmap of a level, not with the sprite, so a coarse level of a large picture
// can go on a shared page too.
constexpr int kLargestSharedSide = 200;
// Uploads beyond this wait for the next frame, and a coarser level stands in.
constexpr size_t kUploadBytesPerFrame = 10 << 20;

// A level is stretched by up to a seventh before the next finer one is taken.
int LevelFor(float pixelsPerUnit) {
  int level = 0;
  // At 0.5 pixels per unit, 0.5 <= 0.57 moves on to level 1, and 0.5 > 0.285 stops there.
  for (float limit = 0.57f; level < kCoarsest && pixelsPerUnit <= limit; limit /= 2) ++level;
  return level;
}

bool HasWindow() { return !Engine::Current().Options().display.headless; }
// The level for a picture drawn at its natural size on the canvas.
int WindowLevel() { return LevelFor(Engine::Current().CanvasToPixels().xAxis.Length()); }

}  // namespace

PictureCache::PictureCache() {
#ifdef __GLIBC__
  // Left to itself the allocator keeps freed pictures for each thread, which soon outweighs the budget.
  constexpr int kReturnedAtOnce = 256 << 10;
  // Blocks from 256 KiB up then get a mapping of their own, which returns to the system when
  // freed. Setting the value also keeps glibc from raising it by itself.
  mallopt(M_MMAP_THRESHOLD, kReturnedAtOnce);
#endif
}

bool PictureCache::IsSmall(Vec2 size) { return std::max(size.x, size.y) <= kLargestSmallSide; }

std::optional<TextureRegion> PictureCache::Use(SpriteData& sprite, float pixelsPerUnit) {
  // The first picture drawn in a new frame resets the upload count.
  if (std::exchange(drawnFrame, Time::Frame()) != Time::Frame()) uploadedBytes = 0;
  const int wanted = LevelFor(pixelsPerUnit);
  // The smaller number is the finer level: a small picture that is drawn shrunk is decoded for the
  // window's scale at once, and need not be decoded again when it grows to that.
  if (sprite.levels[wanted].bytes == 0) Decode(sprite, IsSmall(sprite.size) ? std::min(wanted, WindowLevel()) : wanted);

  // Nearest first on either side: with level 1 wanted the order is 1, 2 and coarser, then 0. A
  // level can also be passed over because its upload has to wait.
  for (int level = wanted; level <= kCoarsest; ++level) {
    if (const auto region = RegionOf(sprite.levels[level])) return region;
  }
  for (int level = wanted - 1; level >= 0; --level) {
    if (const auto region = RegionOf(sprite.levels[level])) return region;
  }
  return std::nullopt;
}

std::optional<TextureRegion> PictureCache::RegionOf(SpriteData::Level& level) {
  if (level.bytes == 0) return std::nullopt;
  // Set even if the upload is put off below, so that Trim does not drop the level in this frame.
  level.lastUsed = drawnFrame;
  if (level.texture) return TextureRegion{level.texture.get()};
  if (std::max(level.bitmap.width, level.bitmap.height) <= kLargestSharedSide) {
    if (!level.cell.IsPlaced()) level.cell = Local<TexturePages>().Place(level.bitmap);
    return level.cell.Region();
  }
  // The first upload of a frame passes whatever its size, or a picture above the limit would never
  // appear. Without a window there is no limit. Marking the scene changed brings another frame, in
  // which the upload is tried again.
  if (uploadedBytes > 0 && uploadedBytes + level.bytes > kUploadBytesPerFrame && HasWindow()) {
    Scene::MarkChanged();
    return std::nullopt;
  }
  uploadedBytes += level.bytes;
  level.texture = std::make_shared<Texture>(level.bitmap.width, level.bitmap.height);
  // The texture takes the pixels and the level keeps an empty bitmap; `bytes` still counts them,
  // and marks the level as present.
  level.texture->Write(0, 0, std::exchange(level.bitmap, {}));
  return TextureRegion{level.texture.get()};
}

void PictureCache::Preload(SpriteData& sprite) {
  if (HasWindow() && sprite.levels[WindowLevel()].bytes == 0) Decode(sprite, WindowLevel());
}

// Without a window the picture is only checked for its size, not decoded. `held` keeps the sprite
// alive until the worker's answer has arrived.
void PictureCache::Open(SpriteData& sprite, std::function<void(bool)> done) {
  if (HasWindow()) return Decode(sprite, WindowLevel(), std::move(done));
  ComputeOnWorker([source = sprite.source] { return CheckPicture(source()); }, this,
                  [held = sprite.shared_from_this(), done = std::move(done)](std::optional<Vec2> size) {
                    held->size = size.value_or(Vec2{});
                    done(size.has_value());
                  });
}

PictureCache::Decoded PictureCache::DecodeLevels(const std::string& file, int finest) {
  Bitmap bitmap = Bitmap::Decode(file);
  if (bitmap.IsEmpty()) return {};
  Decoded decoded{bitmap.Size(), bitmap.IsOpaque()};
  for (int level = 0; level <= kCoarsest; ++level) {
    // The half comes first, because the bitmap may be moved away below, and so that it is made
    // from pixels BleedEdges has not touched. With `finest` 2, levels 0 and 1 are computed only to
    // be halved and stay empty in the result.
    Bitmap half = bitmap.Halved();
    if (level >= finest) {
      if (!decoded.opaque) bitmap.BleedEdges();
      decoded.levels[level] = std::move(bitmap);
    }
    bitmap = std::move(half);
  }
  return decoded;
}

void PictureCache::Decode(SpriteData& sprite, int finest, std::function<void(bool)> done) {
  // One decode at a time for a sprite, and none after a failure. A request refused here does not
  // call `done`.
  if (!sprite.source || sprite.decoding || sprite.broken) return;
  sprite.decoding = true;
  // The worker gets copies and does not touch the sprite; its fields change only when the result
  // is delivered.
  ComputeOnWorker([source = sprite.source, finest] { return DecodeLevels(source(), finest); }, this,
                  [this, held = sprite.shared_from_this(), done = std::move(done)](Decoded decoded) {
                    held->decoding = false;
                    held->broken = decoded.size == Vec2{};
                    if (!held->broken) {
                      Store(*held, decoded);
                    } else if (!done) {
                      LogError("The picture \"{}\" cannot be read.", held->name);
                    }
                    Call(done, !held->broken);
                  });
}

void PictureCache::Store(SpriteData& sprite, Decoded& decoded) {
  sprite.size = decoded.size;
  sprite.opaque = decoded.opaque;
  for (int index = 0; index <= kCoarsest; ++index) {
    SpriteData::Level& level = sprite.levels[index];
    // A level that is already present stays, along with its texture.
    if (level.bytes != 0 || decoded.levels[index].IsEmpty()) continue;
    level.bitmap = std::move(decoded.levels[index]);
    level.bytes = level.bitmap.pixels.size() * sizeof(Pixel);
    level.lastUsed = Time::Frame();
  }
  Scene::MarkChanged();
  // Small pictures never enter `large`, so Trim does not count or drop them.
  if (IsSmall(sprite.size)) return;

  // Removes dead entries and this sprite's earlier one, so that it is listed once. Trim uses what
  // it locks without a check, and relies on the dead ones being gone.
  std::erase_if(large, [&](const auto& known) { return known.expired() || known.lock().get() == &sprite; });
  large.push_back(sprite.weak_from_this());
  Trim();
}

void PictureCache::Trim() {
  std::vector<SpriteData::Level*> spare;
  size_t bytes = 0;
  for (const auto& known : large) {
    for (SpriteData::Level& level : known.lock()->levels) {
      // What arrived in this frame has had no chance to be drawn yet.
      if (level.bytes == 0 || level.lastUsed == drawnFrame || level.lastUsed == Time::Frame()) continue;
      spare.push_back(&level);
      bytes += level.bytes;
    }
  }
  std::ranges::stable_sort(spare, {}, &SpriteData::Level::lastUsed);
  for (SpriteData::Level* level : spare) {
    // Longest unused go first, and only as many as needed: with 10, 6 and 4 MiB spare and a budget
    // of 16, dropping the 10 is enough. A dropped level has zero bytes again, so the next Use that
    // wants it decodes it anew.
    if (bytes <= budget) break;
    bytes -= level->bytes;
    *level = {};
  }
}

}  // namespace engine
