// The looks of the bag, the affection window and the profiles.
#pragma once

#include "engine/scene/scene_object.h"

class CharacterInfoAddItem;
class CharacterProfileUIComponent;
class CharacterSelectUIComponent;
class LikeUIComponent;
class MyInfoUIComponent;
class ProfileInfoUIComponent;

Ref<MyInfoUIComponent> BuildBagPage(SceneObject& parent);
Ref<LikeUIComponent> BuildAffectionPage(SceneObject& parent);
Ref<ProfileInfoUIComponent> BuildProfilePage(SceneObject& parent);

// The hub does not hold these two; call their `Initialize` once the tables are loaded. The list opens the hub's profile
// window, so it belongs behind that.
Ref<CharacterProfileUIComponent> BuildCharacterListWindow(SceneObject& parent);
Ref<CharacterSelectUIComponent> BuildCharacterPickerWindow(SceneObject& parent);
// A row for a list.
Ref<CharacterInfoAddItem> BuildIconFactCell(SceneObject& parent);
