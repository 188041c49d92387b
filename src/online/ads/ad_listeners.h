// What the second ad network's controllers report, and the states that they pass through.
#pragma once

namespace qirn::plugin {

enum class AdState : int {
  None = -1,
  Ready = 0,
  Init = 1,
  Request = 2,
  Loaded = 3,
  FailedToLoad = 4,
  FailedLoadNoFill = 5,
  Remove = 6,
  Show = 7,
};

class IAdmobRewardedAdCallback {
 public:
  virtual ~IAdmobRewardedAdCallback() = default;
  virtual void OnRewardedAdLoadFailed(int myErrorCode) = 0;
  virtual void OnRewardedAdShowFailed(int myErrorCode) = 0;
  virtual void OnRewardedAdClosed() = 0;
  virtual void OnRewardedAdRewarded(bool success, double amount) = 0;
};

}  // namespace qirn::plugin
