// The look of the effects.
#pragma once

#include "engine/scene/scene_object.h"

class EffectManager;

// Dims the screen and takes every press. It starts hidden.
SceneObject& BuildLoadingOverlay(SceneObject& parent);
// The effect hub with its templates, the buff panel, and the layers of floaters and tap bursts.
EffectManager& BuildEffects(SceneObject& parent);
