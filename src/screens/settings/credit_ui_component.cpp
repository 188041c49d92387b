/*
 * Fills and opens the credits window: Initialize registers it with the hub and goes straight on to
 * Show.
 */
#include "screens/settings/credit_ui_component.h"

#include "core/define.h"
#include "core/string_table.h"
#include "data/tables/data_base_manager.h"
#include "framework/game_ui_component.h"

namespace qirn::ui {

void CreditUIComponent::Initialize() {
  SetActive(false);
  TabUIComponent::Initialize();
  GameUIComponent::Ins()->creditUIComponent = this;
  Show(false);
}

void CreditUIComponent::Show(bool /*isVisible*/) {
  scrollview->ScrollToTop();
  titleText->SetText(Lang(Define::CREDIT));
  contentText->SetText(DataBaseManager::LoadCreditTextFromDB());
  // Measured after the text is set, as the preferred height depends on it; the padding leaves room
  // beyond the last line.
  contentText->Object().SetHeight(contentText->PreferredHeight() + contentPadding);
  OpenAnimated();
}

void CreditUIComponent::OnComponentDisappears() { CloseAnimated(); }

}  // namespace qirn::ui
