// The looks of the settings, the credits window and the ending's credits.
#pragma once

#include "engine/scene/scene_object.h"

namespace qirn::ui {
class CreditUIComponent;
class EndingCreditUIComponent;
class SettingUIComponent;
}  // namespace qirn::ui

Ref<qirn::ui::SettingUIComponent> BuildSettingsWindow(SceneObject& parent);
Ref<qirn::ui::CreditUIComponent> BuildCreditsWindow(SceneObject& parent);
Ref<qirn::ui::EndingCreditUIComponent> BuildEndingCredits(SceneObject& parent);
