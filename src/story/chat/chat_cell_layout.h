// The look of the chat list's cells and of the timed choice.
#pragma once

#include "engine/scene/scene_object.h"

class TimeSelectPopoverUI;

void RegisterChatCellTemplates();
// Hidden.
Ref<TimeSelectPopoverUI> BuildTimeSelectPopover(SceneObject& parent);
