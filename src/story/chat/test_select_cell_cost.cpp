/*
 * Dresses one option of a choice for its price: first the badge's icon and text, then the button's
 * picture. SetData begins by undoing what the animation of an earlier pick left on the badge, so
 * the same object can serve another row. EffectActiveAnimation plays the badge out by the kind
 * that SetData stored, so it has to come later.
 */
#include "story/chat/test_select_cell_cost.h"

#include "core/app_main.h"
#include "core/format.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/tables/data_base_manager.h"
#include "engine/motion/tween.h"
#include "framework/game_ui_component.h"
#include "story/chat/chat_ui_component.h"

namespace {

constexpr int kTicketIcon = 2, kGemIcon = 3;  // asset ids
constexpr Vec2 kGemIconScale{0.45f, 0.45f};
constexpr float kBadgeDrop = 40;

// Free is tested first, so the third picture is left for an option of a paid kind whose cost comes
// to 0.
const char* ButtonSpriteName(CostKind kind, int cost) {
  if (kind == CostKind::Free) return "bt_choice1";
  return cost > 0 ? "bt_choice2" : "bt_choice3";
}

}  // namespace

void TestSelectCellCost::SetData(CostKind kind, int index, int amount) {
  type = kind;
  itemIndex = index;
  cost = amount;
  Object().SetScale(1);
  m_iconImg->Object().SetScale(kind == CostKind::Gems ? kGemIconScale : vec06);
  if (costCanvasGroup) {
    SceneObject& badge = costCanvasGroup->Object();
    // Both tweens have to end before the reset, or a fade still under way would go on hiding the
    // badge.
    tween::Kill(costCanvasGroup);
    tween::Kill(badge);
    costCanvasGroup->SetAlpha(1);
    badge.SetLocalPosition({badge.LocalPosition().x, kBadgeY});
  }

  switch (kind) {
    case CostKind::Free:
      m_iconImg->Object().Parent()->SetActive(false);
      break;
    case CostKind::Tickets:
    case CostKind::Gems:
      // A cost of 3 reads "-3"; a cost of 0 hides the badge.
      ShowBadge(kind == CostKind::Gems ? kGemIcon : kTicketIcon, cost > 0 ? fmt::format("-{}", cost) : "", cost > 0);
      break;
    case CostKind::Stat:
      stat = DataBaseManager::GetStat(index);
      // Shown even at 0, unlike a ticket or gem cost. A stat that is not in the table falls back
      // to asset 0.
      ShowBadge(stat ? stat->imageCode : 0, Format(Lang(texts::kStatAtLeast), cost), true);
      break;
    case CostKind::Item:
      item = DataBaseManager::GetItem(index);
      ShowBadge(item ? item->imageCode : 0, "", true);
      break;
  }

  // The host's picture stays, and `buttonSprite` keeps its old value.
  if (isImageSelect) return;
  buttonSprite = AppMain::Ins()->GetSprite(ButtonSpriteName(kind, cost));
  ButtonImage().SetSprite(buttonSprite);
  if (isChatType && fadeImage) fadeImage->SetSprite(buttonSprite);
}

void TestSelectCellCost::ShowBadge(int assetId, const std::string& text, bool shown) {
  m_iconImg->SetSprite(DataBaseManager::GetAssetSprite(assetId));
  m_costText->SetText(text);
  m_iconImg->Object().Parent()->SetActive(shown);
}

void TestSelectCellCost::EffectActiveAnimation(float time) {
  if (!costCanvasGroup || !IsPaidOnce(type)) return;
  CostCanvasGroupAnimation(*costCanvasGroup, time);
  if (const auto player = qirn::ui::GameUIComponent::Ins()->chatUIComponent) player->isSelectClick = true;
}

void TestSelectCellCost::CostCanvasGroupAnimation(CanvasGroup& canvasGroup, float time) {
  // Relative to where the badge rests, so it goes from 40 to 0, and SetData has to put it back.
  tween::MoveY(canvasGroup.Object(), -kBadgeDrop, time).SetRelative();
  tween::Fade(canvasGroup, 0, time);
}
