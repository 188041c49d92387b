// One option of a choice: its button, its text and the badge that shows its price. Built by option_layout.h.
#pragma once

#include "data/tables/row_table.h"
#include "data/tables/rows.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/widgets/button.h"
#include "story/chat/option_price.h"

class TestSelectCellCost : public Component {
 public:
  static constexpr float kBadgeY = 40;  // where the badge rests in its parent
  static constexpr Vec2 vec06{0.6f, 0.6f};

  void SetData(CostKind kind, int index, int amount);
  void SetData(const OptionPrice& price) { SetData(price.kind, price.index, price.cost); }
  // After a pick: the badge of what was spent drops and fades.
  void EffectActiveAnimation(float time);
  void CostCanvasGroupAnimation(CanvasGroup& canvasGroup, float time);
  Image& ButtonImage() const { return *button->targetGraphic.As<Image>(); }

  int btnIndex = 0;
  Ref<qirn::UIExtension::Button> button;
  Ref<Text> m_text;
  Ref<Image> m_iconImg;  // its parent is the badge
  Ref<Text> m_costText;
  Ref<CanvasGroup> costCanvasGroup;
  Ref<Image> fadeImage;        // may be none
  bool isImageSelect = false;  // the host gives the button its picture
  bool isChatType = false;     // `fadeImage` copies the button's sprite

  CostKind type = CostKind::Free;
  int itemIndex = 0;
  int cost = 0;
  RowRef<Item> item;
  RowRef<Stat> stat;
  Sprite buttonSprite;

 private:
  void ShowBadge(int assetId, const std::string& text, bool shown);
};
