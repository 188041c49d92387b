/*
 * Sets the left offset to 0 and the bottom one to a fixed strip, or to 0 when ads are removed.
 */
#include "online/ads/banner_ad_rect.h"

#include "data/save/data_manager.h"

void BannerAdRect::UpdateBannerSpace() {
  Insets offsets = Object().Offsets();
  offsets.left = 0;
  offsets.bottom = DataManager::Ins()->GetAdState() ? 0 : Define::BANNER_AD_MORE_Y;
  Object().SetOffsets(offsets);
}
