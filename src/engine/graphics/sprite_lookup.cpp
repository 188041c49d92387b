/*
 * Keeps one replaceable lookup function; while it is unset, or when it gives no sprite, the name
 * is taken as the path of a built-in picture.
 */
#include "engine/graphics/sprite_lookup.h"

#include "engine/scene/local.h"

inline namespace engine {
namespace {

struct Lookup {
  std::function<Sprite(std::string_view)> find;
};

}  // namespace

void SetSpriteLookup(std::function<Sprite(std::string_view name)> lookup) { Local<Lookup>().find = std::move(lookup); }

Sprite FindSprite(std::string_view name) {
  const auto& find = Local<Lookup>().find;
  const Sprite found = find ? find(name) : Sprite();
  return found ? found : Sprite::Resource(name);
}

}  // namespace engine
