#include "app/game_windows.h"

#include "framework/game_ui_component.h"
#include "online/sign_in/account_link_popup.h"
#include "online/sign_in/sign_in_layout.h"
#include "screens/album/album_layout.h"
#include "screens/album/gallery_info_ui.h"
#include "screens/album/gallery_list_ui_component.h"
#include "screens/album/gallery_ui_component.h"
#include "screens/characters/characters_layout.h"
#include "screens/characters/like_ui_component.h"
#include "screens/characters/my_info_ui_component.h"
#include "screens/characters/profile_info_ui_component.h"
#include "screens/lobby/lobby_layout.h"
#include "screens/mail/attendance_panel.h"
#include "screens/mail/mail_layout.h"
#include "screens/mail/mail_ui_component.h"
#include "screens/settings/credit_ui_component.h"
#include "screens/settings/ending_credit_ui_component.h"
#include "screens/settings/setting_ui_component.h"
#include "screens/settings/settings_layout.h"
#include "screens/shop/item_info_ui_component.h"
#include "screens/shop/shop_layout.h"
#include "screens/shop/store_product_popup_notice_ui.h"
#include "screens/shop/store_ui_component.h"
#include "screens/side_stories/side_story_layout.h"
#include "screens/side_stories/side_story_ui_component.h"
#include "story/vn/vn_layout.h"

// Within a layer a later window is in front, so each list runs opposite to the order in which the back key closes.
void BuildGameWindows(qirn::ui::GameUIComponent& hub) {
  // hub.cardParent: picture popover, episode title.
  hub.imagePopoverUIComponent = BuildImagePopover(*hub.cardParent);
  hub.episodeTitleUIComponent = BuildEpisodeTitle(*hub.cardParent);

  // hub.pageParent: album list, album page, affection, picture detail, profile, side stories, bag, shop.
  hub.galleryListUIComponent = BuildAlbumList(*hub.pageParent);
  hub.galleryUIComponent = BuildAlbumPage(*hub.pageParent);
  hub.likeUIComponent = BuildAffectionPage(*hub.pageParent);
  hub.galleryInfoUI = BuildAlbumDetail(*hub.pageParent);
  hub.profileInfoUIComponent = BuildProfilePage(*hub.pageParent);
  hub.sideStoryUIComponent = BuildSideStoryPage(*hub.pageParent);
  hub.myinfoUIComponent = BuildBagPage(*hub.pageParent);
  hub.storeUIComponent = BuildStorePage(*hub.pageParent);

  // hub.titleBarParent: title bar.
  hub.titleBarUI = BuildTitleBar(*hub.titleBarParent);

  // hub.windowParent: tutorial, attendance, settings, mailbox.
  BuildTutorial(*hub.windowParent);
  hub.attendancePanel = BuildAttendanceWindow(*hub.windowParent);
  hub.settingUIComponent = BuildSettingsWindow(*hub.windowParent);
  hub.mailUIComponent = BuildMailWindow(*hub.windowParent);

  // hub.dialogParent: history description, item dialog, credits, account link, product notice.
  hub.itemInfoUIComponent = BuildItemDialog(*hub.dialogParent);
  hub.creditUIComponent = BuildCreditsWindow(*hub.dialogParent);
  hub.accountLinkUIComponent = BuildAccountLinkWindow(*hub.dialogParent);
  hub.storeProductPopupNoticeUI = BuildProductNotice(*hub.dialogParent);

  // hub.coverParent: ending card, second dream card, ending credits.
  hub.endUIComponent = BuildEndCard(*hub.coverParent);
  hub.dream2UIComponent = BuildDreamCard(*hub.coverParent);
  hub.endCreditUIComponent = BuildEndingCredits(*hub.coverParent);
}
