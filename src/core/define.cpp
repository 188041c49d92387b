/*
 * Answers the shared values that depend on the save or the settings table.
 */
#include "core/define.h"

#include <array>

#include "core/setting.h"
#include "data/save/data_manager.h"

namespace qirn::global::Define {

using CoreSystem::Setting;

int DIGIT_VAR() {
  const Ref<DataManager> save = DataManager::Ins();
  // Without a DataManager the ordinary chapter span applies.
  return save ? save->RowIdSpan() : table_files::kChapterSpan;
}

int MAX_GAME_SPEED() { return Settings().ToInt(Setting::MAX_GAME_SPEED); }

int GetCostByType(int type) {
  // The order must match TICKET_COST, whose number is the index: 2 reads TICKET_COST_BASIC.
  constexpr std::array kCostKeys = {Setting::TICKET_COST_FREE, Setting::TICKET_COST_ONE, Setting::TICKET_COST_BASIC,
                                    Setting::TICKET_COST_PREMIUM, Setting::TICKET_COST_DELUXE};
  return Settings().ToInt(kCostKeys.at(type));
}

}  // namespace qirn::global::Define
