// The look of a product's tile.
#pragma once

#include "engine/scene/scene_object.h"

class StoreAdPanel;
class StoreProductPanel;

enum class TileShape {
  Banner,     // as wide as its list, the picture on the left
  Card,       // two to a row
  SmallCard,  // three to a row
  Poster,     // alone in the package notice
};

Vec2 TileSize(TileShape shape);
Ref<StoreProductPanel> BuildProductTile(SceneObject& parent, TileShape shape);
Ref<StoreProductPanel> BuildOfferwallTile(SceneObject& parent, TileShape shape);
Ref<StoreAdPanel> BuildAdTile(SceneObject& parent, TileShape shape);
