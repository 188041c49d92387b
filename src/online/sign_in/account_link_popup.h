// The window that links a guest to an account.
#pragma once

#include "framework/tab_ui_component.h"

class AccountLinkPopup : public qirn::ui::TabUIComponent {};
