// Skipping. The rows that are passed are not shown; what they would have left behind is written straight into the
// progress and the saved stage, from which the stage is then rebuilt.
#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/app_main.h"
#include "core/saturating.h"
#include "core/string_table.h"
#include "core/text_parsing.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "engine/storage/save_file.h"
#include "story/chat/chat_ui_component.h"
#include "story/chat/script_text.h"
#include "story/vn/up_image_popover_ui_component.h"
#include "story/vn/vn_image_ui_component.h"
#include "story/vn/vn_log_ui_component.h"
#include "story/vn/vn_talk_box_ui_component.h"
#include "story/vn/vn_ui_component.h"

namespace {

int NextId(const ChatData& row, std::size_t branch = 0) {
  return branch < row.nextIndices.size() ? row.nextIndices[branch] : 0;
}

// Follows first next ids to a choice or to the end of the flow. It remembers its answers, so that a skip through many
// conditions stays linear.
class StopFinder {
 public:
  // The row itself when its chain leaves the chapter or runs in a circle.
  int StopOf(int startId) {
    std::vector<int> chain;
    std::optional<int> stop;
    for (RowRef<ChatData> row = GetChatData(startId); row && !stop; row = GetChatData(NextId(*row))) {
      if (const auto [known, isNew] = stops.try_emplace(row->num); !isNew) {
        stop = known->second;
        break;
      }
      chain.push_back(row->num);
      if (DataBaseManager::IsSelectNode(*row) || NextId(*row) == 0) stop = row->num;
    }
    for (const int id : chain) stops[id] = stop;
    return stop.value_or(startId);
  }

 private:
  std::unordered_map<int, std::optional<int>> stops;
};

// Such a row takes its branch by its conditions as it is left. A random row's branch cannot be known ahead, so the skip
// follows its first.
bool Branches(const ChatData& row) {
  if (row.selectIndexRandom || row.type == NodeType::Random) return false;
  return std::ranges::any_of(row.Slots(), [](const CommandSlot& slot) { return IsCondition(slot.command); });
}

class SkipReplay {
 public:
  SkipReplay(const qirn::ui::ChatUIComponent& player, VNLogUIComponent& backlog) : player(player), backlog(backlog) {}

  // Gives the row on which the skip stops.
  int Run(int startId) {
    for (int slot = 0; slot < stage::kSlotCount; ++slot) portraits.at(slot) = save.GetSkipCharacterThumbnail(slot);
    lastSpeaker = save.LastCharacterThumbnail();
    const int stopId = Walk(startId);
    for (int slot = 0; slot < stage::kSlotCount; ++slot) save.SetSkipCharacterThumbnail(slot, portraits.at(slot));
    save.SetLastCharacterThumbnail(lastSpeaker);
    return stopId;
  }

 private:
  int Walk(int startId) {
    int stopId = finder.StopOf(startId);
    for (int id = startId;;) {
      const ChatData& row = Table::ChatData().At(id);
      // The start row's first slots have run already when a quit or a kill cut its leave off.
      const int firstSlot = id == startId ? save.LeftSlots(id) : 0;
      ReplayMusic(row);
      // The stop row's own slots run when that row is left.
      if (id != stopId && Branches(row)) {
        const int target = BranchOf(row, firstSlot);
        if (!metConditions.insert(id).second || !GetChatData(target)) return id;
        ReplayProgress(row, firstSlot);
        stage::ResetSavedZoom();
        id = target;
        stopId = finder.StopOf(target);
        continue;
      }
      if (id != stopId) ReplayProgress(row, firstSlot);
      ReplayStage(row);
      if (IsVnNode(row.type)) backlog.AddLog(row);
      if (id == stopId) return id;
      id = NextId(row);
    }
  }

  // As the player picks it: the first next id when all four conditions hold, before the row's own slots run.
  int BranchOf(const ChatData& row, int firstSlot) const {
    if (firstSlot > 0) {
      if (const std::optional<int> taken = save.LeavingNextId(row.num)) return *taken;
    }
    const bool allHold =
        std::ranges::all_of(row.Slots(), [this](const CommandSlot& slot) { return player.ConditionHolds(slot); });
    return NextId(row, allHold ? 0 : 1);
  }

  void ReplayMusic(const ChatData& row) {
    if (row.param2 != Parameter::BGM) return;
    if (row.command2 == Command::Play) save.SetSkipBgmStr(row.value2);
    if (row.command2 == Command::Stop) save.SetSkipBgmStr("");
  }

  // Every slot's lasting change to the progress, as leaving the row makes it, without banners or analytics.
  void ReplayProgress(const ChatData& row, int firstSlot) {
    const DataManager::RowEffects effects(row.num);
    for (int index = firstSlot; index < ChatData::kSlotCount; ++index) {
      const CommandSlot slot = row.Slot(index);
      const int eventId = ParseInt(slot.value).value_or(row.num);
      switch (slot.command) {
        case Command::Unlock:
          Unlock(slot.param, ParseInt(slot.value).value_or(0));
          break;
        case Command::Disable:
          if (slot.param == Parameter::Character)
            save.SetCharacterState(ParseInt(slot.value).value_or(0), false, false, true);
          break;
        case Command::Add:
          if (slot.param == Parameter::Event) save.SetEvent(eventId, true, true);
          if (slot.param == Parameter::Stat) ChangeStat(slot.value, 1);
          if (slot.param == Parameter::Item) AddItem(row.num, slot.value);
          break;
        case Command::Sub:
          if (slot.param == Parameter::Event) save.SetEvent(eventId, false, true);
          if (slot.param == Parameter::Stat) ChangeStat(slot.value, -1);
          break;
        case Command::Set:
          if (slot.param == Parameter::Event) save.SetEvent(eventId, true, true);
          break;
        default:
          break;
      }
    }
  }

  void Unlock(Parameter param, int id) {
    if (param == Parameter::Gallery) save.SetGalleryState(id, true, true, true);
    if (param == Parameter::GalleryHint) save.SetGalleryHintState(id, true, true);
    if (param == Parameter::Character) save.SetCharacterState(id, true, true, true);
    if (param == Parameter::CharacterInfo) save.SetCharacterInformation(id, true, true, true);
  }

  void ChangeStat(const std::string& value, int sign) {
    if (const auto change = script::ParsePair(value))
      save.SetStat(change->first, SaturatingMultiply(sign, change->second), false);
  }

  void AddItem(int rowId, const std::string& value) {
    const auto grant = script::ParseItemGrant(value);
    if (!grant) return;
    const RowRef<Item> item = DataBaseManager::GetItem(grant->first);
    if (!item) return LogError("row {} gives item {}, which does not exist", rowId, grant->first);
    save.SetItemCnt(*item, grant->second);
  }

  void ReplayStage(const ChatData& row) {
    const bool setsPicture = row.command1 == Command::Set || row.command1 == Command::Clear;
    const std::string picture = row.command1 == Command::Set ? row.value1 : "";
    if (stage::NamesSpeaker(row)) ReplaySpeaker(row.thumbnail);
    switch (row.type) {
      case NodeType::VnBlank:
      case NodeType::VnBlankClear:
        if (setsPicture && row.param1 == Parameter::VnBackground) save.SetSkipBackGroundStr(picture);
        if (setsPicture && row.param1 == Parameter::VnBackgroundEffect) save.SetSkipBackGroundEffectStr(picture);
        break;
      case NodeType::VnEvent:
        if (setsPicture && row.param1 == Parameter::Vnillustration) save.SetSkipVnillustrationStr(picture);
        if (row.command1 == Command::Zoom)
          stage::SaveZoom(row.param1, stage::ZoomStepOf(stage::CameraValue::Read(row.value1).step));
        break;
      case NodeType::VnCharacter:
        ReplayFigures(row);
        break;
      default:
        break;
    }
  }

  void ReplaySpeaker(int portrait) {
    for (int& standing : portraits) {
      if (IsSameCharacter(standing, portrait)) standing = lastSpeaker = portrait;
    }
  }

  void ReplayFigures(const ChatData& row) {
    if (!stage::MovesFigures(row.command1)) return;
    const bool clearsStage = row.command1 == Command::Out && row.param1 == Parameter::All;
    for (int& standing : portraits) {
      if (clearsStage || IsSameCharacter(standing, row.thumbnail)) standing = stage::kEmptySlot;
    }
    if (row.command1 == Command::Out) return stage::ResetSavedZoom();
    portraits.at(stage::SlotOf(row.param1)) = row.thumbnail;
    if (row.command1 == Command::In) lastSpeaker = row.thumbnail;
  }

  static bool IsSameCharacter(int standing, int portrait) {
    return standing != stage::kEmptySlot &&
           DataBaseManager::GetCharacterID(standing) == DataBaseManager::GetCharacterID(portrait);
  }

  DataManager& save = *DataManager::Ins();
  const qirn::ui::ChatUIComponent& player;
  VNLogUIComponent& backlog;
  StopFinder finder;
  std::unordered_set<int> metConditions;
  // Nearly every row changes these, so they are saved once, at the end.
  std::array<int, stage::kSlotCount> portraits{};
  int lastSpeaker = stage::kEmptySlot;
};

}  // namespace

void VNUIComponent::OnVnSkipBtnClick() {
  AppMain::Ins()->CheckNetwork(Tie(this, [this, row = chatData] {
    if (!row || row->type == NodeType::VnSelect || row->type == NodeType::VnTimeSelect || NextId(*row) == 0) return;
    // A row that is being left has begun to run its commands, which the replay would run again.
    if (chatUIComponent->isFading || chatUIComponent->IsLeaving()) return;
    if (AcceptClick(kTapInterval)) SkipProc();
  }));
}

void VNUIComponent::SkipProc() {
  const bool wasWaitingToGoOn = vNTalkBoxUIComponent->isCanDirect && IsAutoAdvancing();
  vNTalkBoxUIComponent->StopScriptCoroutine();
  vNTalkBoxUIComponent->talkBoxText->SetText("");
  vNImageUIComponent->ResetDotweenEvent();
  DataManager& save = *DataManager::Ins();
  if (FindNextSelectID() == save.Id()) {
    // Auto-advance ignores taps, so with its line stopped nothing else would leave the row.
    if (wasWaitingToGoOn) GoOn();
    return;
  }

  vNImageUIComponent->SkipDirectUpdate();
  chatUIComponent->upImagePopoverUIComponent->Inactivate();
  // A leave that was held back belongs to the row that is now skipped.
  chatUIComponent->_continuousChatDataProcessRequired = false;
  int stopId = 0;
  {
    // What the skipped rows leave behind is saved in one step with the row that the skip stops at.
    const SaveBatch batch;
    stopId = CalcSkipData(save.Id());
    vNImageUIComponent->SetBeforeData();
    save.SetId(stopId);
  }
  chatData = GetChatData(stopId);
  chatUIComponent->ProcessChatdataProc(false);
}

int VNUIComponent::CalcSkipData(int startId) {
  SetCurrentSkipData();
  return SkipReplay(*chatUIComponent, *vNlogUIComponent).Run(startId);
}

int VNUIComponent::FindNextSelectID() { return StopFinder().StopOf(DataManager::Ins()->Id()); }

void VNUIComponent::SetCurrentSkipData() { stage::ResetSavedZoom(); }
