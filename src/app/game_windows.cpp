#include "app/game_windows.h"

#include "framework/game_ui_component.h"
#include "online/sign_in/account_link_popup.h"
#include "online/sign_in/sign_in_layout.h"
#include "screens/album/album_layout.h"
#include "screens/album/gallery_info_ui.h"
#include "screens/album/gallery_list_ui_component.h"
#include "screens/album/gallery_ui_component.h"
#include "screens/lobby/lobby_layout.h"
#include "screens/mail/attendance_panel.h"
#include "screens/mail/mail_layout.h"
#include "screens/mail/mail_ui_component.h"
#include "screens/shop/item_info_ui_component.h"
#include "screens/shop/shop_layout.h"
#include "screens/shop/store_product_popup_notice_ui.h"
#include "screens/shop/store_ui_component.h"
#include "story/vn/vn_layout.h"

// Within a layer a later window is in front, so each list runs opposite to the order in which the back key closes.
void BuildGameWindows(qirn::ui::GameUIComponent& hub) {
  // hub.cardParent: picture popover, episode title.
  hub.imagePopoverUIComponent = BuildImagePopover(*hub.cardParent);
  hub.episodeTitleUIComponent = BuildEpisodeTitle(*hub.cardParent);

  // hub.pageParent: album list, album page, affection, picture detail, profile, side stories, bag, shop.
  hub.galleryListUIComponent = BuildAlbumList(*hub.pageParent);
  hub.galleryUIComponent = BuildAlbumPage(*hub.pageParent);
  hub.galleryInfoUI = BuildAlbumDetail(*hub.pageParent);
  hub.storeUIComponent = BuildStorePage(*hub.pageParent);

  // hub.titleBarParent: title bar.
  hub.titleBarUI = BuildTitleBar(*hub.titleBarParent);

  // hub.windowParent: tutorial, attendance, settings, mailbox.
  BuildTutorial(*hub.windowParent);
  hub.attendancePanel = BuildAttendanceWindow(*hub.windowParent);
  hub.mailUIComponent = BuildMailWindow(*hub.windowParent);

  // hub.dialogParent: history description, item dialog, credits, account link, product notice.
  hub.itemInfoUIComponent = BuildItemDialog(*hub.dialogParent);
  hub.accountLinkUIComponent = BuildAccountLinkWindow(*hub.dialogParent);
  hub.storeProductPopupNoticeUI = BuildProductNotice(*hub.dialogParent);

  // hub.coverParent: ending card, second dream card, ending credits.
  hub.endUIComponent = BuildEndCard(*hub.coverParent);
  hub.dream2UIComponent = BuildDreamCard(*hub.coverParent);
}
