// The shop's dealings with the offerwall and with rewarded videos: the wait, and the news of how it ended.
#include "core/define.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "core/util.h"
#include "framework/game_ui_component.h"
#include "framework/popups/popup_message_utility.h"
#include "online/ads/plugin_manager.h"
#include "screens/shop/store_ui_component.h"

namespace qirn::ui {
namespace {

using UIExtension::PopupMessageUtility;
using MessageType = PopupMessageUtility::MessageType;

// Used as it stands, without the string table, so it reads the same in each language.
constexpr const char* kNoFillText = "oops! It is No Fill. Until Solving No Fill, Need some times.";

}  // namespace

// `uiState` works as a lock: a second tap finds `OnProcessing` and is dropped. The lock is
// released when the loading popup is closed, when the offerwall is dismissed, or when the player
// has answered the message about a failure.
void StoreUIComponent::OpenOfferwall() {
  if (uiState != UIState::Enabled) return;
  // Set before the request goes out, because the failure and dismiss handlers ignore news that
  // comes in any other state.
  uiState = UIState::OnProcessing;
  onProcessingMessage = PopupMessageUtility::Ins()->CreateMessage(MessageType::NoButton);
  onProcessingMessage->SetupElement(Lang(texts::kOfferwallLoading),
                                    Tie(this, &StoreUIComponent::DoOnLoadingOfferWallCloseCallBack));
  PluginManager::Ins()->tapjoyAdapter->ShowOfferwall(this);
}

// Runs while the popup is still closing; it then goes back to the pool, for any window to take.
void StoreUIComponent::DoOnLoadingOfferWallCloseCallBack() {
  // Leaving `OnProcessing` makes a failure that is reported after the cancellation fall through in
  // `OnOfferwallFailed`. The reference is dropped so that `DoCloseRewardedAdLoadingMessage` cannot
  // later dispose of a popup that another window has taken from the pool.
  uiState = UIState::Enabled;
  onProcessingMessage = nullptr;
  PluginManager::Ins()->tapjoyAdapter->CancelShowOfferwall();
}

void StoreUIComponent::OnTapjoyConnectFailed() { OnOfferwallFailed(); }

void StoreUIComponent::OnTapjoyOfferwallRequestFailed(const std::string& /*error*/) { OnOfferwallFailed(); }

// Both kinds of failure end here. The state stays `OnProcessing` until the message is answered, so
// the offerwall cannot be opened again underneath it.
void StoreUIComponent::OnOfferwallFailed() {
  if (uiState != UIState::OnProcessing) return;
  DoCloseRewardedAdLoadingMessage();
  ShowOutcome(Lang(texts::kAdLoadFailed));
}

void StoreUIComponent::OnTapjoyOfferwallDismiss() {
  if (uiState == UIState::OnProcessing) OnRewardedAdClosed();
}

// Starts no video itself; it marks the shop as busy, and does so only from `Enabled`.
void StoreUIComponent::WatchRewardedVideo() {
  if (uiState == UIState::Enabled) uiState = UIState::OnProcessing;
}

// Has no check of the state, unlike the offerwall's failure, so each call puts up a message.
void StoreUIComponent::OnRewardedAdLoadFailed(int myErrorCode) {
  DoCloseRewardedAdLoadingMessage();
  DoShowRewardedAdFailedMessage(myErrorCode);
}

void StoreUIComponent::OnRewardedAdShowFailed(int myErrorCode) { OnRewardedAdLoadFailed(myErrorCode); }

void StoreUIComponent::OnRewardedAdClosed() {
  uiState = UIState::Enabled;
  DoCloseRewardedAdLoadingMessage();
}

void StoreUIComponent::DoCloseRewardedAdLoadingMessage() {
  // The field is emptied before the popup is disposed of, so a second call finds null and does
  // nothing.
  if (const auto popup = std::exchange(onProcessingMessage, nullptr)) popup->Dispose();
}

void StoreUIComponent::DoShowRewardedAdFailedMessage(int myErrorCode) {
  // A code that is not "no fill", say 7, is added to the general message as " [7]".
  ShowOutcome(Util::CheckNoFill(myErrorCode) ? kNoFillText
                                             : Format("{0} [{1}]", Lang(texts::kAdLoadFailed), myErrorCode));
}

void StoreUIComponent::DoRefreshTicketCount() { GameUIComponent::Ins()->UpdateTicketUI(false); }

void StoreUIComponent::DoShowRewardTicket(int /*amount*/) { ShowOutcome(Lang(texts::kTicketsReceived)); }

void StoreUIComponent::ShowOutcome(const std::string& text) {
  // Handed over twice, with the OK button and as the last argument; running it twice is harmless
  // because it just sets the state again.
  const Action enable = Tie(this, [this] { uiState = UIState::Enabled; });
  const auto popup = PopupMessageUtility::Ins()->CreateMessage(MessageType::OneButton);
  popup->SetupElement(text, BaseDBLang(Define::BTN_OK), popup->ThenClose(enable), enable);
}

}  // namespace qirn::ui
