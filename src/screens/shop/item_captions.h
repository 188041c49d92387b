// How the item dialog and the bag's cells show the details of an item.
#pragma once

#include <string>

#include "core/string_table.h"
#include "core/text_ids.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// For a text or picture that comes and goes together with its badge or frame.
inline void ShowParent(const Component& part, bool isShown) { part.Object().Parent()->SetActive(isShown); }

// Hidden when there is no picture.
inline void ShowPicture(Image& image, const Sprite& sprite) {
  image.SetSprite(sprite);
  image.SetActive(bool(sprite));
}

inline void ShowBuffValue(Text& badge, const Item& item) {
  badge.SetText(fmt::format("+{}", item.buffValue));
  ShowParent(badge, item.buffValue > 0);
}

inline std::string HeldCaption(int count) { return fmt::format("{} {}", count, Lang(texts::kHeldSuffix)); }
