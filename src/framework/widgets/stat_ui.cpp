/*
 * Builds the row of a stat and fills it from the saved value. SetData keeps a copy of the table
 * row, so UpdateUI can be called alone when the value has changed.
 */
#include "framework/widgets/stat_ui.h"

#include "core/string_table.h"
#include "data/save/data_manager.h"
#include "framework/theme/theme.h"

void StatUI::SetData(const Stat& row) {
  stat = row;
  UpdateUI();
}

void StatUI::UpdateUI() {
  const auto value = static_cast<float>(DataManager::Ins()->GetStatValue(stat));
  // A maximum of 0 gives an empty bar instead of a division by zero. A value of 37 out of 50 gives
  // 0.74, shown as 74.
  const float fraction = stat.maxValue != 0 ? value / static_cast<float>(stat.maxValue) : 0;
  nameText->SetText(Lang(stat.title));
  valueText->SetText(Format("{0:n0}<size=20>%</size>", std::lround(fraction * 100)));
  itemImage->SetFillAmount(fraction);
}

Ref<StatUI> BuildStatRow(SceneObject& parent, const Place& place) {
  StatUI& row = theme::Panel(parent, "Stat", place).Add<StatUI>();
  const Place line = Place::TopStrip(64, {.left = 32, .right = 32, .top = 14});
  row.nameText = theme::Label(row.Object(), "Name", "", line, theme::Left(theme::kHeading));
  row.valueText = theme::Label(row.Object(), "Value", "", line, theme::Aligned(theme::kHeading, Anchor::Right));
  row.itemImage =
      theme::ProgressBar(row.Object(), "Bar", Place::BottomStrip(26, {.left = 32, .right = 32, .bottom = 26}));
  return row;
}
