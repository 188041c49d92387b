// How the side panels of the album and the timeline move: in from the right edge and out again. A panel rests at
// anchored x = 0. Each call takes over from a slide that is still running.
#pragma once

#include "engine/scene/scene_object.h"

namespace side_panel {

inline constexpr float kSlideSeconds = 0.5f;

// Puts the panel a little beyond the right edge.
void Park(SceneObject& panel);
// From where it is.
void SlideIn(SceneObject& panel, float seconds = kSlideSeconds);
// Parks, activates and slides in.
void Open(SceneObject& panel, float seconds = kSlideSeconds);
// Deactivates the panel at the end.
void SlideOut(SceneObject& panel, float seconds = kSlideSeconds);

}  // namespace side_panel
