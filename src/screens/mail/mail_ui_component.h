// The mailbox.
#pragma once

#include "framework/tab_ui_component.h"

class MailUIComponent : public qirn::ui::TabUIComponent {};
