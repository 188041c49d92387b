// The album's list of categories.
#pragma once

#include "framework/tab_ui_component.h"

class GalleryListUIComponent : public qirn::ui::TabUIComponent {};
