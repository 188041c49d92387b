/*
 * Runs the visual-novel layer row by row: the command slots of a row set off its sounds, and taps
 * or buttons then finish or leave it. The handlers work on chatData, which is empty until a first
 * row arrives, and share clickTime to drop presses that come too fast. Music choices also go into
 * the save store, from which LoadVnSaveData sets up the stage again. Initialize has to run before
 * rows are left, since it sets the story player that they are left through.
 */
#include "story/vn/vn_ui_component.h"

#include <cmath>

#include "core/app_main.h"
#include "core/string_table.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "engine/audio/audio.h"
#include "framework/sound_manager.h"
#include "story/chat/chat_ui_component.h"
#include "story/chat/script_text.h"
#include "story/vn/character_image.h"
#include "story/vn/vn_image_ui_component.h"
#include "story/vn/vn_log_ui_component.h"
#include "story/vn/vn_talk_box_ui_component.h"

using qirn::media::SoundManager;

namespace {

constexpr double kAutoButtonInterval = 0.24;

}  // namespace

void VNUIComponent::Initialize(qirn::ui::ChatUIComponent& sender) {
  chatUIComponent = sender;
  vNlogUIComponent->Initialize();
  vNImageUIComponent->Initialize();
  vNTalkBoxUIComponent->StopScriptCoroutine();
  vNTalkBoxUIComponent->vnTalkBoxObj->SetActive(false);
  CheckEnding();
}

void VNUIComponent::CheckEnding() { skipBtn->SetActive(DataManager::Ins()->IsEnding()); }

void VNUIComponent::OnEnable() {
  // Counts as a tap, so one that lands within 0.12 s of the layer appearing is dropped.
  clickTime = DateTime::Now();
  vNlogActiveObj->SetActive(false);
}

void VNUIComponent::OnLateUpdate() { autoMark->SetActive(DataManager::Ins()->IsVnAuto()); }

void VNUIComponent::UpdateVNUI(const ChatData& data) {
  SetActive(true);
  chatData = RowRef(data);
  for (const CommandSlot& slot : data.Slots()) CheckCommand(slot.command, slot.param, slot.value);
}

void VNUIComponent::CheckCommand(Command command, Parameter param, const std::string& value) {
  DataManager& save = *DataManager::Ins();
  // The music itself fades when the row is left.
  if (command == Command::Stop && param == Parameter::BGM) save.SetSkipBgmStr("");
  if (command != Command::Play) return;
  if (param == Parameter::BGM) {
    save.SetSkipBgmStr(value);
    SoundManager::Music_Play(value);
    save.SetBackgroundMusicHistory(value);
  } else if (param == Parameter::EFM) {
    SoundManager::EFM_Play(value);
  } else if (param == Parameter::Vibrate) {
    script::Vibrate(value);
  }
}

// The size of the gap is compared, not its sign. With the clock set back an hour the difference is
// -3600 s, and a plain comparison would refuse taps until the clock had caught up.
bool VNUIComponent::AcceptClick(double interval) {
  const DateTime now = DateTime::Now();
  // The device's clock may have been set back.
  if (std::abs(now - clickTime) < interval) return false;
  // A refused tap leaves the stamp alone, so steady fast tapping still gets through: with taps
  // 0.05 s apart and an interval of 0.12 s, the third is accepted, at 0.15 s.
  clickTime = now;
  return true;
}

void VNUIComponent::OnPointerClick(const Pointer& /*pointer*/) {
  if (!chatData || !AcceptClick(kTapInterval)) return;
  qirn::ui::ChatUIComponent& player = *chatUIComponent;
  // The order matters: bringing back the hidden interface and resuming a held leave come before
  // the auto-advance test, so a tap can do both while auto-advance is on.
  if (player.hideVnUiId == kInterfaceHidden) return player.OnHideBtnClick2();
  if (!player.m_isRunningOn && player._continuousChatDataProcessRequired) return player.SetOnRunning();
  if (DataManager::Ins()->IsVnAuto() || vNlogActiveObj->IsActive()) return;
  // The talk box is cleared for these rows and has no line to finish, so a tap leaves at once.
  if (chatData->type == NodeType::VnMonolog || chatData->type == NodeType::VnMonologMini) {
    stage::LeaveRow(player, chatData->num);
  } else {
    OnVnDirect();
  }
}

void VNUIComponent::OnVnDirect() {
  const NodeType type = chatData->type;
  if (type != NodeType::VnCharacter && type != NodeType::VnTalkBox && type != NodeType::VnSystemMessage) return;
  const bool isMoving = type == NodeType::VnCharacter && vNImageUIComponent->isCanDirect;
  if (!isMoving && !vNTalkBoxUIComponent->isCanDirect) return GoOn();
  // Figures come first because a character row's line starts once they have stopped. The talk
  // box's own call does nothing when no line is being typed.
  if (isMoving) vNImageUIComponent->DirectUpdate();
  vNTalkBoxUIComponent->DirectUpdate();
}

void VNUIComponent::GoOn() {
  // Ends a pause too; IsAutoAdvancing stays false without this flag.
  chatUIComponent->m_isRunningOn = true;
  stage::LeaveRow(*chatUIComponent, chatData->num);
}

void VNUIComponent::OnVnAutoBtnClick() {
  if ((chatData && DataBaseManager::IsSelectNode(*chatData)) || !AcceptClick(kAutoButtonInterval)) return;
  DataManager& save = *DataManager::Ins();
  save.SetIsVnAuto(!save.IsVnAuto());
  // Switching on leaves the current row right away instead of waiting out AutoDelay. Switching off
  // leaves the row where it is.
  if (save.IsVnAuto() && chatData) GoOn();
}

void VNUIComponent::OnVnLogBtnClick() {
  if (chatUIComponent && (chatUIComponent->isFading || chatUIComponent->isUIAnimation)) return;
  vNlogUIComponent->OnComponentAppears();
}

bool VNUIComponent::IsAutoAdvancing() const { return DataManager::Ins()->IsVnAuto() && chatUIComponent->m_isRunningOn; }

float VNUIComponent::AutoDelay(const ChatData& row) {
  // Only the row's own delay shrinks with the speed: a delay of 2 at speed 2 gives 2 / 2 + 0.8 =
  // 1.8 s.
  return row.delay / DataManager::Ins()->ChatAppearingSpeed() + VN_AUTO_DELAY;
}

void VNUIComponent::LoadVnSaveData(Action endCallback) {
  const DataManager& save = *DataManager::Ins();
  for (int slot = 0; slot < stage::kSlotCount; ++slot) {
    CharacterImage& figure = *vNImageUIComponent->characterImages.at(slot);
    const int portrait = save.GetSkipCharacterThumbnail(slot);
    if (portrait != stage::kEmptySlot) figure.SetData(portrait);
    figure.SetActive(portrait != stage::kEmptySlot);
  }
  vNImageUIComponent->SetBackGroundImg(save.SkipBackGroundStr());
  if (const std::string name = save.SkipVnillustrationStr(); !name.empty()) vNImageUIComponent->SetVnillustImg(name);

  const std::string music = save.SkipBgmStr();
  const PlayingSound playing = Audio::CurrentMusic();
  // The right track is not restarted if it is already playing, and nothing is started here when no
  // music plays.
  if (!music.empty() && playing && playing.AudioId() != music) SoundManager::Music_Play(music);
  Call(endCallback);
}

void VNUIComponent::SetVnLogData(int startId, int endId, Action endCallback) {
  const std::vector<int>& rowIds = AppMain::Ins()->chapterNumList;
  if (rowIds.empty()) return;
  SetCurrentSkipData();
  if (endId != rowIds.back()) {
    for (auto id = rowIds.begin() + AppMain::Ins()->GetCurrentNumIndex(startId); id != rowIds.end(); ++id) {
      // The chat's lines come from its saved history.
      if (const RowRef<ChatData> row = GetChatData(*id); row && IsVnNode(row->type)) vNlogUIComponent->AddLog(*row);
      // Tested after the row is added, so the end row is logged too. The comparison relies on
      // ascending ids and also stops when endId is not in the list: with 101, 103, 105 and endId
      // 104, the loop ends after 105.
      if (*id >= endId) break;
    }
  }
  Call(endCallback);
}
