// A character's profile.
#pragma once

#include "framework/tab_ui_component.h"

class ProfileInfoUIComponent : public qirn::ui::TabUIComponent {};
