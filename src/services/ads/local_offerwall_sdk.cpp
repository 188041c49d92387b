/*
 * Serves one sample page and remembers its offer in the preferences, where it goes from open to
 * taken to paid, so that it pays once even across runs. `RequestContent` makes a placement ready,
 * `ShowContent` uses that up and opens the page, and `RequestCurrencyBalance` later pays for an
 * offer that was taken.
 */
#include "services/ads/local_offerwall_sdk.h"

#include "engine/motion/tween.h"
#include "engine/storage/save_file.h"

namespace services {
namespace {

// A real service keeps this on its server.
constexpr const char* kOfferKey = "SampleOfferState";
// These numbers are saved, so a changed value would misread what players have stored.
enum OfferState : int { kOpen = 0, kTaken = 1, kPaid = 2 };

int StoredState() { return Preferences().GetInt(kOfferKey, kOpen); }

}  // namespace

void LocalOfferwallSdk::Connect(const std::string& /*sdkKey*/) {
  tween::DelayedCall(this, 0, [this] { isConnected = true; });
}

void LocalOfferwallSdk::RequestContent(const std::string& placement) {
  tween::DelayedCall(this, requestSeconds, [this, placement] {
    // Checked when the delay is over, so a connection lost meanwhile fails the request.
    if (failsRequests || !isOnline()) return onRequestFailed.Raise(placement, "the offers could not be fetched");
    onRequestSucceeded.Raise(placement);
    // Set before the event, so that a handler can call `ShowContent` right away.
    readyPlacement = placement;
    onContentReady.Raise(placement);
  });
}

void LocalOfferwallSdk::ShowContent(const std::string& placement) {
  if (view || !IsContentReady(placement)) return;
  readyPlacement.reset();
  shownPlacement = placement;
  view = pageTemplate.Instantiate<SampleOfferwallView>(*pageParent);
  view->closeButton->onClick.Add(this, &LocalOfferwallSdk::Close);
  view->offerButton->onClick.Add(this, &LocalOfferwallSdk::TakeOffer);
  ShowOfferState();
}

void LocalOfferwallSdk::TakeOffer() {
  if (StoredState() == kOpen) Preferences().SetInt(kOfferKey, kTaken);
  ShowOfferState();
}

void LocalOfferwallSdk::ShowOfferState() {
  view->offerButton->SetActive(StoredState() == kOpen);
  view->doneMark->SetActive(StoredState() != kOpen);
}

void LocalOfferwallSdk::Close() {
  if (!view) return;
  std::exchange(view, nullptr)->Object().Destroy();
  onContentDismissed.Raise(shownPlacement);
}

bool LocalOfferwallSdk::OnBackKey() {
  const bool wasShowing = bool(view);
  Close();
  return wasShowing;
}

void LocalOfferwallSdk::RequestCurrencyBalance() {
  if (StoredState() != kTaken || !isOnline()) return;
  // Stored before the event, so a handler that asks for the balance again isn't paid twice.
  Preferences().SetInt(kOfferKey, kPaid);
  onEarnedCurrency.Raise("gems", kOfferReward);
}

}  // namespace services
