// The scene objects of the online services.
#pragma once

#include <memory>

#include "engine/scene/scene_object.h"
#include "services/providers/sign_in_prompt.h"

// Adds FirebaseManager, SignInManager with its Facebook and Apple fronts, AddressableManager and NetworkManager. The
// three providers are local stand-ins that ask `prompt`. The caller makes FirebaseManager the save store's mirror.
void BuildOnlineServices(SceneObject& parent, const std::shared_ptr<services::SignInPrompt>& prompt);
