// A chain of popups that asks a pleased player for a store review, and any other for suggestions by mail.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/callback.h"

namespace qirn::util {

class RequestReviewManager {
 public:
  // Run when the player leaves the chain.
  static Action& CallBack();

  static void RequestFirst() { RequestMoreReview(); }
  static void RequestMore();
  static void RequestMoreReview();
  static void RequestCM();
  static void DoGoToMarketPage();
  static std::string EscapeURL(std::string_view url);
};

}  // namespace qirn::util
