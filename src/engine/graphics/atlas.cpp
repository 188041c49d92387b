/*
 * Lists a folder's PNG files on a worker, then has the small sprites opened in the `PictureCache`
 * before handing over the finished atlas. The sprite map is built privately and shared as const
 * afterwards, so copies of an `Atlas` refer to one map.
 */
#include "engine/graphics/atlas.h"

#include "engine/engine.h"
#include "engine/graphics/picture_cache.h"
#include "engine/os/workers.h"
#include "engine/scene/local.h"

inline namespace engine {
namespace {

void DecodeSmallSprites(const std::vector<Sprite>& sprites, const Action& done) {
  if (sprites.empty()) return done();
  // Shared by the callbacks, which count down even for an unreadable picture, so one bad file
  // cannot hold back `done`. An empty list has no callback to do so, hence the early call above.
  const auto waiting = std::make_shared<size_t>(sprites.size());
  for (const Sprite& sprite : sprites) {
    Local<PictureCache>().Open(*sprite.Data(), [waiting, done, name = sprite.Name()](bool isPicture) {
      if (!isPicture) LogError("The picture \"{}\" cannot be read.", name);
      if (--*waiting == 0) done();
    });
  }
}

}  // namespace

void Atlas::Load(std::string path, const Owner& owner, std::function<void(Atlas)> done) {
  const auto list = [folder = Engine::Current().Options().assetsFolder / path] {
    Atlas atlas;
    // A missing folder gives an atlas that tests false; an existing folder without PNG files gives
    // one that tests true.
    if (!std::filesystem::is_directory(folder)) return atlas;
    Sprites found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.path().extension() != ".png") continue;
      const std::string spriteName = entry.path().lexically_relative(folder).replace_extension().generic_string();
      if (Sprite sprite = Sprite::FromFile(spriteName, entry.path())) found.emplace(spriteName, std::move(sprite));
    }
    atlas.name = folder.filename().string();
    atlas.sprites = std::make_shared<const Sprites>(std::move(found));
    return atlas;
  };
  ComputeOnWorker(list, owner, [owner, done = std::move(done)](const Atlas& atlas) {
    std::vector<Sprite> small;
    // Headless runs skip the decoding and pass on an empty list.
    if (atlas && !Engine::Current().Options().display.headless) {
      for (const auto& [spriteName, sprite] : *atlas.sprites) {
        if (PictureCache::IsSmall(sprite.Size())) small.push_back(sprite);
      }
    }
    DecodeSmallSprites(small, Tie(owner, [atlas, done] { Call(done, atlas); }));
  });
}

Sprite Atlas::Find(std::string_view spriteName) const {
  if (!sprites) return {};
  const auto found = sprites->find(spriteName);
  return found == sprites->end() ? Sprite() : found->second;
}

}  // namespace engine
