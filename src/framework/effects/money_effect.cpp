/*
 * Shows a signed amount in the colour of a gain or a loss below its counter, then fades and rises
 * until it is recycled.
 */
#include "framework/effects/money_effect.h"

#include "data/tables/data_base_manager.h"
#include "engine/motion/tween.h"
#include "engine/scene/template.h"
#include "framework/game_ui_component.h"
#include "screens/lobby/store_button.h"
#include "screens/lobby/title_bar_ui.h"

namespace {

constexpr Vec2 kStartFromCounter{0, -180};

}  // namespace

void MoneyEffect::Show(PriceType priceType, int cost) {
  costText->SetText(fmt::format("{}{}", cost > 0 ? "+" : "", cost));
  costText->SetColor(cost > 0 ? addColor : subColor);
  priceTypeIcon->SetSprite(DataBaseManager::GetPriceTypeSprite(priceType));

  const TitleBarUI& titleBar = *qirn::ui::GameUIComponent::Ins()->titleBarUI;
  // Every price type other than `Ticket` uses the gem counter.
  const auto counter = priceType == PriceType::Ticket ? titleBar.ticketButton : titleBar.gemButton;
  // Has to be set before the relative move below, which starts from here.
  Object().SetScreenPosition(counter->Object().ScreenRect().Center() + kStartFromCounter);

  canvasGroup->SetAlpha(0);
  tween::MakeSequence(this)
      .Append(tween::Fade(*canvasGroup, 1, fadeTime))
      .AppendInterval(waitTime)
      .Append(tween::Fade(*canvasGroup, 0, fadeTime))
      .OnComplete(this, [this] { Pool::Recycle(Object()); });
  // Runs beside the sequence and by default ends after 0.5 seconds, well before the recycling at
  // 0.3 + 1 + 0.3 = 1.6.
  tween::MoveY(Object(), moveYPos, moveYTime).SetRelative();
}
