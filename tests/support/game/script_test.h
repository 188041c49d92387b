// A fixture that plays a few rows, written in the test, through the real story player:
//
//   Play({{.num = 10, .type = NodeType::NormalDialog, .line = "Hello"}, kStop});
//   WaitForRow(kStop.num);
//
// The rows stand in for chapter 1. As in a story file, an id below 10000 means a row of this script.
#pragma once

#include <optional>

#include "data/save/data_manager.h"
#include "framework/game_ui_component.h"
#include "story/chat/chat_ui_component.h"
#include "tests/support/game/game_test.h"

namespace test {

struct ScriptRow {
  int num = 0;
  NodeType type = NodeType::Blank;
  std::string line;
  std::vector<int> next;  // empty: the next row of the script, or 0 after the last
  std::vector<CommandSlot> slots;
  float delay = 0;
  int nameCode = 0;
  int thumbnail = 0;
  int position = 0;
  bool selectIndexRandom = false;
};

// A row at which the flow ends, staying in the display mode of its kind.
inline const ScriptRow kStop{.num = 9000, .next = {0}};
inline const ScriptRow kVnStop{.num = 9000, .type = NodeType::VnBlank, .next = {0}};

int FullRowId(int num);
// Replaces the loaded chapter and starts a new chat screen on the first row. The progress stays as it is.
void StartScript(const std::vector<ScriptRow>& rows);
// The same on row `rowId`, with an empty history; none keeps the saved row and history, as a start after a quit does.
void StartScript(const std::vector<ScriptRow>& rows, std::optional<int> rowId);
// In its short form while it is one of the script's.
int CurrentRow();
void WaitForRow(int num, float mostSeconds = 30);

class ScriptTest : public GameTest {
 protected:
  // The first call launches the game; call `Launch` earlier to prepare the save. No frame has passed on return.
  void Play(const std::vector<ScriptRow>& rows) {
    if (!game.IsRunning()) Launch();
    StartScript(rows);
  }

  static qirn::ui::GameUIComponent& Hub() { return *qirn::ui::GameUIComponent::Ins(); }
  static qirn::ui::ChatUIComponent& Player() { return *Hub().chatUIComponent; }
  static DataManager& Save() { return *DataManager::Ins(); }
};

}  // namespace test
