// Everything that is shown over the title screen and the game screen alike.
#pragma once

#include "engine/scene/scene_object.h"

struct Overlays {
  Ref<SceneObject> popupRoot;  // tagged "PopUpRoot"
  Ref<SceneObject> popupTr;    // for `AppMain::popupTr`: holds short messages, over the popups
};

// From back to front: the story's clock and wave, the toast banner, the transition, the loading overlay, popups,
// short messages, the buff panel, currency floaters, tap bursts.
Overlays BuildOverlays(SceneObject& subCanvas);
