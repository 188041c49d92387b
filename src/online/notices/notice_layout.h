// The look of the notice popup.
#pragma once

#include "engine/scene/scene_object.h"

namespace qirn::UIExtension {
class PopupMessage;
}

// For `PopupMessageUtility::noticeMessagePrefab`: a popup with one button, and a `GameLinkWindow` as its content.
Ref<qirn::UIExtension::PopupMessage> BuildNoticePopup(SceneObject& parent);
