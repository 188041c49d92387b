// The built-in interface pictures: four atlases, loaded once in a run and searched by sprite name.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/graphics/atlas.h"

namespace Manager {

class SpriteAtlas : public Tracked {
 public:
  static constexpr std::array<std::string_view, 4> resourcesAtlasNameList{"UI", "Images", "Effect", "Thumbnail"};

  bool isLoaded = false;

  // Calls back when all four are in, which may be at once.
  void Load(Action myOnCompleteLoad = {});

  // From the first atlas that has it, or none.
  Sprite GetSprite(std::string_view mySpriteName) const;
  Sprite GetThumbnailSprite(std::string_view mySpriteName) const;
  // The part after the last "/".
  static std::string_view GetSpriteName(std::string_view myRawSpriteName);

 private:
  void LoadNext();
  void DoOnCompleteLoad(Atlas loaded);

  std::vector<Atlas> atlas;  // in load order
  size_t loadCount = 0;      // still outstanding
  std::vector<Action> onCompleteLoad;
};

}  // namespace Manager
