/*
 * Loads the atlases one after another and answers look-ups from those that have arrived. Load
 * queues the callback and starts the chain. LoadNext requests one atlas, and DoOnCompleteLoad
 * stores it, then either asks for the next or sets isLoaded and runs the queue. A look-up made
 * earlier searches only what is in so far.
 */
#include "core/sprite_atlas.h"

#include <algorithm>

namespace Manager {

void SpriteAtlas::Load(Action myOnCompleteLoad) {
  if (isLoaded) return Call(myOnCompleteLoad);
  onCompleteLoad.push_back(std::move(myOnCompleteLoad));
  // A load is already under way; its end will run the callback just queued.
  if (loadCount > 0) return;
  loadCount = resourcesAtlasNameList.size();
  LoadNext();
}

void SpriteAtlas::LoadNext() {
  // With four names loadCount runs 4, 3, 2, 1, so the index runs 0, 1, 2, 3.
  const std::string_view name = resourcesAtlasNameList.at(resourcesAtlasNameList.size() - loadCount);
  Atlas::Load(fmt::format("Atlas/{}", name), this, [this, name](Atlas loaded) {
    if (!loaded) LogError("The sprite atlas {} is missing", name);
    DoOnCompleteLoad(std::move(loaded));
  });
}

void SpriteAtlas::DoOnCompleteLoad(Atlas loaded) {
  if (loaded) atlas.push_back(std::move(loaded));
  // A missing atlas is counted down too, or the callbacks would wait for ever.
  if (--loadCount > 0) return LoadNext();
  isLoaded = true;
  // The queue is emptied before the first callback runs, so one that calls Load again cannot
  // disturb this loop.
  for (const Action& callback : std::exchange(onCompleteLoad, {})) Call(callback);
}

Sprite SpriteAtlas::GetSprite(std::string_view mySpriteName) const {
  for (const Atlas& each : atlas) {
    if (Sprite sprite = each.Find(mySpriteName)) return sprite;
  }
  return {};
}

Sprite SpriteAtlas::GetThumbnailSprite(std::string_view mySpriteName) const {
  const auto thumbnails = std::ranges::find(atlas, "Thumbnail", &Atlas::Name);
  return thumbnails == atlas.end() ? Sprite() : thumbnails->Find(mySpriteName);
}

std::string_view SpriteAtlas::GetSpriteName(std::string_view myRawSpriteName) {
  // Without a "/", rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name. The
  // result points into the argument's text.
  return myRawSpriteName.substr(myRawSpriteName.rfind('/') + 1);
}

}  // namespace Manager
