#include "framework/widgets/select_cell_cost.h"

#include "engine/scene/scene_object.h"

void SelectCellCost::FindParts() {
  if (!m_ticketImg) m_ticketImg = Object().GetInChildren<Image>();
  if (!m_text) m_text = Object().GetInChildren<Text>();
}

void SelectCellCost::SetData(int option, int cost) {
  if (option != m_Value) return;
  FindParts();  // a badge that has never been shown has not been created
  SetActive(cost > 0);
  m_text->SetText(fmt::format("-{}", cost));
}
