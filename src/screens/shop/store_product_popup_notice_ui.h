// The window that offers one shop product.
#pragma once

#include "framework/tab_ui_component.h"

class StoreProductPopupNoticeUI : public qirn::ui::TabUIComponent {};
