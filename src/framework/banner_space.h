// Makes room for the ad banner at the bottom of the hub's safe-area panels, and gives it back.
#pragma once

namespace Utility::Util {

// In layout units; the ad adapter reports it.
void SetBannerHeight(float height);
// Changes nothing for a player who has removed ads.
void ShowBannerSpace();
void HideBannerSpace();

}  // namespace Utility::Util

namespace Util = Utility::Util;
