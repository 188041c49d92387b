// The daily attendance window.
#pragma once

#include "framework/tab_ui_component.h"

class AttendancePanel : public qirn::ui::TabUIComponent {};
