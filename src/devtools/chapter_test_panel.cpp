/*
 * Fills two grids with buttons that start a chapter or a side story. A click first prepares the
 * save data, then calls the lobby's own start handler, as if the player had pressed start there,
 * and finally hides the panel.
 */
#include "devtools/chapter_test_panel.h"

#include <fmt/core.h>

#include "core/define.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "engine/ui/text.h"
#include "framework/game_ui_component.h"
#include "framework/widgets/button.h"
#include "screens/lobby/lobby_ui_component.h"

namespace {

// Equal to kSideStoryCount in table_files.h but not tied to it, so the two have to change
// together.
constexpr int kSideStoryButtons = 20;

LobbyUIComponent& CurrentLobby() { return *qirn::ui::GameUIComponent::Ins()->lobbyUIComponent; }

}  // namespace

void ChapterTestPanel::Init() {
  const int lastChapter = DataBaseManager::GetLastChapterID();
  for (int chapter = 1; chapter <= lastChapter; ++chapter) {
    AddButton(*contentTr, fmt::format("Chapter. {}", chapter), [this, chapter] {
      DataManager::Ins()->SaveChatDataWithEmptyData();
      TestBtnClick(chapter);
    });
  }
  for (int story = 0; story < kSideStoryButtons; ++story)
    AddButton(*sideStoryContentTr, fmt::format("SideStory. {}", story + 1),
              [this, story] { SideStoryTestBtnClick(story); });
}

void ChapterTestPanel::AddButton(SceneObject& parent, const std::string& label, Action onClick) {
  const auto button = chapterTestBtn.Instantiate<qirn::UIExtension::Button>(parent);
  button->Object().SetName(label);
  button->text->SetText(label);
  button->onClick.Add(this, std::move(onClick));
}

void ChapterTestPanel::TestBtnClick(int chapter) {
  LobbyUIComponent& lobby = CurrentLobby();
  DataManager& save = *DataManager::Ins();
  save.isSideStory = false;
  save.ResetVnSkipData();
  // The row id must be in the save before the lobby's handler is called, because that call is
  // given no chapter.
  save.SetId(Define::CHAPTER_FIRST_NUM + chapter * Define::DIGIT_VAR());
  lobby.OnGameStartBtnClick();
  SetActive(false);
}

void ChapterTestPanel::SideStoryTestBtnClick(int storyNum) {
  LobbyUIComponent& lobby = CurrentLobby();
  DataManager::Ins()->isSideStory = true;
  DataManager::Ins()->ResetVnSkipData();
  // Unlike a chapter, a side story is passed to the lobby by its index, and no row id is set here.
  lobby.OnSideStoryStartBtnClick(storyNum);
  SetActive(false);
}
