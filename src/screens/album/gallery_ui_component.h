// A page of the album.
#pragma once

#include "framework/tab_ui_component.h"

namespace qirn::ui {

class GalleryUIComponent : public qirn::ui::TabUIComponent {};

}  // namespace qirn::ui
