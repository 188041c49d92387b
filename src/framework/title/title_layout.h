// The look of the start-up: the title screen with its dialogs, and the splash.
#pragma once

#include "engine/scene/scene_object.h"

class AgreeToTermsPopup;
class BundleDownloadPanel;
class SelectLanguagePopup;
class SplashLogoAnimation;
namespace qirn::ui {
class LoadingUIComponent;
}

Ref<qirn::ui::LoadingUIComponent> BuildTitleScreen(SceneObject& mainCanvas);
Ref<SplashLogoAnimation> BuildSplash(SceneObject& parent);

Ref<AgreeToTermsPopup> BuildTermsPopup(SceneObject& parent);
Ref<BundleDownloadPanel> BuildDownloadPanel(SceneObject& parent);
// Inactive: the language is taken from the device.
Ref<SelectLanguagePopup> BuildLanguagePopup(SceneObject& parent);
