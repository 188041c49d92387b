// The catalogue of side stories.
#pragma once

#include "framework/tab_ui_component.h"

class SideStoryUIComponent : public qirn::ui::TabUIComponent {};
