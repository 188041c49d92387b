/*
 * Turns requests from the game into effects, mostly by spawning an object from a template and
 * calling its show method. Alerts, floaters, badges and bursts recycle themselves, while a focus
 * ring stays until its caller gives it back. The buff panel and the loading overlay are single
 * objects that are switched on and off. Tap bursts need no request, as `OnUpdate` watches the
 * pointer.
 */
#include "framework/effects/effect_manager.h"

#include "core/app_main.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "engine/os/time.h"
#include "engine/ui/input.h"
#include "framework/effects/add_stat_effect.h"
#include "framework/effects/alert_message_panel.h"
#include "framework/effects/buff_effect_panel.h"
#include "framework/effects/money_effect.h"
#include "framework/game_ui_component.h"
#include "framework/scene_instance.h"

namespace {

constexpr float kTapBurstScale = 0.5f;

void ShowAlert(const Template& panel, const std::string& str) {
  Pool::Spawn<AlertMessagePanel>(panel, *AppMain::Ins()->popupTr)->ShowText(str);
}

}  // namespace

Ref<EffectManager> EffectManager::Ins() { return SceneInstance<EffectManager>(); }

void EffectManager::OnUpdate() {
  // A release sooner than `defaultTime` after the last burst is dropped, not kept for later.
  if (Input::PointerReleased() && spawnsTime >= defaultTime) {
    SceneObject& burst = Pool::Spawn(clickEffect2, *targetRectTr);
    burst.SetScreenPosition(Input::PointerPosition());
    // Scales the root only; the burst's own animation scales its child, so neither overwrites the
    // other.
    burst.SetScale(kTapBurstScale);
    spawnsTime = 0;
  }
  spawnsTime += Time::Delta();
}

Ref<SceneObject> EffectManager::ShowCicleFocusEffect(SceneObject& parent, Vec2 pos, Vec2 scale) {
  SceneObject& ring = Pool::Spawn(circleFocusPrefab, parent);
  ring.SetLocalPosition(pos);
  ring.SetScale(scale);
  return ring;
}

void EffectManager::ShowAdLoadFailText() { ShowAlertText(BaseDBLang(base_texts::kAdNotReady)); }

void EffectManager::ShowAlertText(const std::string& str) { ShowAlert(alertMessagePanel, str); }

void EffectManager::ShowAlertText2(const std::string& str) { ShowAlert(alertMessagePanel2, str); }

void EffectManager::ShowBuffEffect(const Item& item) { buffEffectPanel->Show(item); }

void EffectManager::ShowMoneyEffect(PriceType priceType, int cost, bool isNoti) {
  if (cost == 0 || !isNoti) return;
  // Behind the title screen there is no counter to float under.
  const auto hub = qirn::ui::GameUIComponent::Ins();
  // `MoneyEffect::Show` uses the hub and its title bar unchecked, so this test has to come before
  // the spawn.
  if (!hub || !hub->IsActive() || !hub->titleBarUI) return;
  Pool::Spawn<MoneyEffect>(moneyEffect, *moneyEffectTr)->Show(priceType, cost);
}

void EffectManager::LoadingEffectSetActive(bool flag) { loadingEffectPanel->SetActive(flag); }

void EffectManager::ShowVnSelectAddStat(int charId, int increase, Vec2 pos) {
  // Needs a hub. The badge becomes its sibling, so `pos` is measured in the space of the hub's
  // parent.
  Pool::Spawn<AddStatEffect>(addStatEffect, *qirn::ui::GameUIComponent::Ins()->Object().Parent())
      ->Show(charId, increase, pos);
}
