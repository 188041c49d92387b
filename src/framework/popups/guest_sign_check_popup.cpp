/*
 * Sets the title whenever the popup is enabled, before the base opening.
 */
#include "framework/popups/guest_sign_check_popup.h"

#include "core/string_table.h"
#include "core/text_ids.h"

void GuestSignCheckPopup::OnEnable() {
  titleText->SetText(BaseDBLang(base_texts::kGuestWarningTitle));
  PopupMessage::OnEnable();
}
