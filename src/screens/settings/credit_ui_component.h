// The credits window.
#pragma once

#include "framework/tab_ui_component.h"

namespace qirn::ui {

class CreditUIComponent : public qirn::ui::TabUIComponent {};

}  // namespace qirn::ui
