// The look of the account-link window and of the local test sign-in.
#pragma once

#include "engine/scene/scene_object.h"

class AccountLinkPopup;
class TestSignInDialog;

Ref<AccountLinkPopup> BuildAccountLinkWindow(SceneObject& parent);
Ref<TestSignInDialog> BuildTestSignInDialog(SceneObject& parent);
