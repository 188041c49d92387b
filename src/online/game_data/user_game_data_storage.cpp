/*
 * Keeps at most one waiting popup and swaps it for a result popup when a save ends. The popup can
 * go away by our call or by itself, and either way `waitingPopup` is emptied, so a stale one is
 * not disposed of later.
 */
#include "online/game_data/user_game_data_storage.h"

#include "core/define.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "engine/scene/local.h"
#include "framework/popups/popup_message.h"
#include "framework/popups/popup_message_utility.h"

using Orvendel::API::UserGameData::ResultCode;
using qirn::UIExtension::PopupMessageUtility;

UserGameDataStorage& UserGameDataStorage::Instance() { return Local<UserGameDataStorage>(); }

void UserGameDataStorage::OnSaveComplete(const ResponseData& responseData) {
  DoCloseWaitingPopUp();
  const ResultCode code = responseData.ResultCode;
  PopupMessageUtility::Ins()->CreateOneButtonPopup(
      code == ResultCode::SUCCESS ? Lang(texts::kSaveSucceeded) : Format(Lang(texts::kSaveFailed), NameOf(code)));
}

void UserGameDataStorage::DoShowWaitingPopUp() {
  // Otherwise a second call would overwrite the reference and leave the first popup with nobody to
  // close it.
  DoCloseWaitingPopUp();
  waitingPopup = PopupMessageUtility::Ins()->CreateMessage(PopupMessageUtility::MessageType::NoButton);
  // The back key may close it first, and the pool then lend it to someone else.
  waitingPopup->SetupElement(Lang(Define::TXT_DATA_LODING), [] { Instance().waitingPopup = nullptr; });
}

void UserGameDataStorage::DoCloseWaitingPopUp() {
  // Emptied before `Dispose`, so a repeated or nested call finds nothing to close.
  if (const auto popup = std::exchange(waitingPopup, nullptr)) popup->Dispose();
}
