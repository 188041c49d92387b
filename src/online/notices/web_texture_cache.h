// Pictures fetched by their web address, kept for the whole run.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/graphics/sprite.h"

class WebTextureCache {
 public:
  // `done` runs within the call for a cached picture. It gets none when the picture cannot be had.
  static void GetTexture(const std::string& uri, const Owner& owner, std::function<void(Sprite)> done);

 private:
  std::map<std::string, Sprite> Textures;
};
