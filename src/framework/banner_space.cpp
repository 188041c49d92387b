/*
 * Turns the stored banner height into bottom padding for the hub, and sets it to zero to give the
 * space back.
 */
#include "framework/banner_space.h"

#include "data/save/data_manager.h"
#include "framework/game_ui_component.h"

namespace Utility::Util {
namespace {

struct Banner {
  float height = 0;
};

void Pad(float bottomPadding) {
  if (const auto hub = qirn::ui::GameUIComponent::Ins()) hub->UpdateSafeAreaController(bottomPadding);
}

}  // namespace

// Only stored here: padding already on screen keeps its size until the next `ShowBannerSpace`.
void SetBannerHeight(float height) { Local<Banner>().height = height; }

void ShowBannerSpace() {
  if (!DataManager::Ins()->GetAdState()) Pad(Local<Banner>().height + Define::BANNER_AD_MORE_Y);
}

void HideBannerSpace() { Pad(0); }

}  // namespace Utility::Util
