// Small touches that the story's layouts share. None of them affects the story.
#pragma once

#include "engine/graphics/color.h"
#include "engine/scene/scene_object.h"

// Fades the object in whenever it is shown, growing from `fromScale`.
void AppearWhenShown(SceneObject& object, float seconds, float fromScale = 1);
// The arrow that asks for a tap. It nods a few times and then rests, as a still screen costs nothing.
SceneObject& AddNextArrow(SceneObject& parent, const Place& place);
// Fills `parent` with a colour, and lets presses through.
SceneObject& AddShade(SceneObject& parent, Color color);
