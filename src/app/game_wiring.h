// Connects the lower layers, which know no screen, to the screens: the save store to the floaters, the toast, the red
// dots and the cloud; the tables and animations to the atlases; the options to the sound; the save files' troubles to
// the player.
#pragma once

#include <set>

#include "data/save/save_listener.h"
#include "data/tables/data_base_manager.h"
#include "engine/scene/component.h"
#include "engine/storage/save_file.h"

class GameWiring : public Component, public SaveListener, public SpriteSource {
 public:
  void OnMoneyChanged(PriceType type, int amount) override;
  void OnStatNotice(int statId, int change) override;
  void OnAlertChanged() override;
  bool IsShopEnding() override;
  void OnSaveReset() override;
  std::optional<ChatHistory> CurrentChatHistory() override;

  Sprite GetSprite(std::string_view name) override;

 protected:
  void OnCreate() override;

 private:
  void OnSaveTrouble(const SaveTrouble& trouble);
  Routine TellOfTroubleCor(SaveTrouble::Kind kind);

  // A full disk fails every file at once, and one popup says it all.
  std::set<SaveTrouble::Kind> troublesBeingTold;
};
