// The game screen's skeleton. Its layers, from back to front, and what is built under each:
//
//   lobbyParent, chatParent   the story screens
//   cardParent                what the story shows under the title bar: the picture popover, the episode title
//   pageParent                full-screen pages under the title bar: album, profile, affection, bag, side stories, shop
//   titleBarParent            the title bar; this layer keeps to the safe area
//   windowParent              windows over the title bar: attendance, mailbox, settings
//   dialogParent              what opens over pages and windows: item dialog, product notice, account link, credits
//   coverParent               what hides the whole game screen: ending and dream cards, ending credits
#pragma once

#include "engine/scene/scene_object.h"

namespace qirn::ui {
class GameUIComponent;
}

// The hub with its empty layers, inactive.
Ref<qirn::ui::GameUIComponent> BuildHub(SceneObject& mainCanvas);

// A child of a full-screen `parent` that keeps clear of notches and of the banner. Backdrops go beside it, controls
// inside it.
SceneObject& AddSafeArea(SceneObject& parent);
