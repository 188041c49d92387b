// Every screen that the hub holds, for the hub's own source files and their tests.
#pragma once

#include <initializer_list>

#include "framework/game_ui_component.h"
#include "online/sign_in/account_link_popup.h"
#include "screens/album/gallery_info_ui.h"
#include "screens/album/gallery_list_ui_component.h"
#include "screens/album/gallery_ui_component.h"
#include "screens/characters/like_ui_component.h"
#include "screens/characters/my_info_ui_component.h"
#include "screens/characters/profile_info_ui_component.h"
#include "screens/lobby/lobby_ui_component.h"
#include "screens/lobby/title_bar_ui.h"
#include "screens/mail/attendance_panel.h"
#include "screens/mail/mail_ui_component.h"
#include "screens/settings/credit_ui_component.h"
#include "screens/settings/ending_credit_ui_component.h"
#include "screens/settings/setting_ui_component.h"
#include "screens/shop/item_info_ui_component.h"
#include "screens/shop/store_product_popup_notice_ui.h"
#include "screens/shop/store_ui_component.h"
#include "screens/side_stories/side_story_ui_component.h"
#include "story/chat/chat_ui_component.h"
#include "story/vn/dream2_ui_component.h"
#include "story/vn/end_ui_component.h"
#include "story/vn/episode_title_ui_component.h"
#include "story/vn/image_popover_ui_component.h"

namespace qirn::ui {

// Any of them may be none.
using Screens = std::initializer_list<Ref<TabUIComponent>>;

inline bool IsOpen(const Ref<Component>& window) { return window && window->IsActive(); }

// Without the close animation, and without what a window does at the end of that.
inline void HideAtOnce(std::initializer_list<Ref<Component>> windows) {
  for (const Ref<Component>& window : windows) {
    if (window) window->SetActive(false);
  }
}

inline void OpenUnlessOpen(const Ref<TabUIComponent>& window) {
  if (window && !window->IsActive()) window->OnComponentAppears();
}

}  // namespace qirn::ui
