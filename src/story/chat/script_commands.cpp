/*
 * Carries out the script's commands, which read and change the save, the sound and the player's
 * screens. `MakeScriptCommands` makes one object per code; the objects have no fields and work
 * from the parameter, the value and the save. Conditions override `Condition`, instant effects
 * supply `Apply`, and transitions and the snap to top are routines that span frames. The row in
 * hand is the one that the save's current id names when a command asks.
 */
#include "story/chat/script_commands.h"

#include <algorithm>
#include <cmath>

#include "core/define.h"
#include "core/saturating.h"
#include "core/string_table.h"
#include "core/text_parsing.h"
#include "data/save/data_manager.h"
#include "data/tables/table.h"
#include "engine/ui/text.h"
#include "framework/game_ui_component.h"
#include "framework/sound_manager.h"
#include "framework/transitions/fade_in_out_manager.h"
#include "framework/transitions/transition_component.h"
#include "online/cloud/firebase_manager.h"
#include "story/chat/script_text.h"
#include "story/vn/vn_image_ui_component.h"
#include "story/vn/vn_talk_box_ui_component.h"
#include "story/vn/vn_ui_component.h"

namespace qirn::ui {
namespace {

using ICommand = ChatUIComponent::ICommand;
using media::SoundManager;

DataManager& Save() { return *DataManager::Ins(); }

// After a choice this is already the option's row, which may be missing.
ChatData CurrentRow() {
  const RowRef<ChatData> row = GetChatData(Save().Id());
  return row ? *row : ChatData{};
}

// Logs and has the caller skip, so that a slip in the script does not write save data for an id
// without a row. Conditions call `Contains` instead, without a log.
template <class Row>
bool RequireRow(const RowTable<Row>& table, std::string_view what, int id) {
  if (!table.Contains(id)) LogError("A command at row {} names {} {}, which does not exist", Save().Id(), what, id);
  return table.Contains(id);
}

// `wasSet` has to be read before the flag is written, or the first time would look like a repeat.
void LogIfFirst(bool wasSet, std::string_view prefix, int id) {
  if (!wasSet) FirebaseManager::Ins()->LogEvent(fmt::format("{}{}", prefix, id));
}

// A value that is not a number means the current row's id, so a row can be its own event; after a
// choice that is the option's row.
int EventId(const std::string& value) { return ParseInt(value).value_or(Save().Id()); }

// "3,5" with sign -1 passes -5 for stat 3. A malformed pair is dropped silently, while a missing
// stat is logged.
void ChangeStat(const std::string& value, int sign, bool announce) {
  const auto change = script::ParsePair(value);
  if (!change || !RequireRow(Table::Stat(), "stat", change->first)) return;
  Save().SetStat(change->first, SaturatingMultiply(sign, change->second), announce);
}

// These do nothing as a row is left. The stage reads its own codes from the row when it shows it.
using Command_None = ICommand;
using Command_Insert = ICommand;
using Command_In = ICommand;
using Command_Out = ICommand;
using Command_Move = ICommand;
using Command_Shake = ICommand;
using Command_Zoom = ICommand;
using Command_PunchScale = ICommand;

// Conditions

class Command_Contains : public ICommand {
  // A value that is not a number fails whatever the parameter. Table rows are checked ahead of the
  // save, so an unknown id is false; an event has no such check. A parameter not listed here
  // passes and does not block the branch.
  bool Condition(Parameter param, const std::string& value) const override {
    const std::optional<int> id = ParseInt(value);
    if (!id) return false;
    switch (param) {
      case Parameter::Event:
        return Save().GetEvent(*id);
      case Parameter::Gallery:
        return Table::Gallery().Contains(*id) && Save().GetGalleryState(*id);
      case Parameter::Character:
        return Table::Character().Contains(*id) && Save().GetCharacterState(*id);
      case Parameter::SideStory:
        return Table::SideSetting().Contains(*id) && Save().IsEndSideStory(*id);
      default:
        return true;
    }
  }
};

// "a,b" compares stat a with the number b, or with stat b.
template <class Compare>
class Comparison : public ICommand {
  // For "4,10", `Command_Bigger` asks whether stat 4 is above 10 under `Stat`, and above stat 10
  // under `StatToStat`. A malformed pair fails before the parameter is looked at; other parameters
  // then pass. A missing stat fails every comparison, even `Command_Less`, and does not count as
  // 0.
  bool Condition(Parameter param, const std::string& value) const override {
    const auto operands = script::ParsePair(value);
    if (!operands) return false;
    const auto [a, b] = *operands;
    if (param != Parameter::Stat && param != Parameter::StatToStat) return true;
    if (!Table::Stat().Contains(a)) return false;
    if (param == Parameter::Stat) return Compare()(Save().GetStatValue(a), b);
    return Table::Stat().Contains(b) && Compare()(Save().GetStatValue(a), Save().GetStatValue(b));
  }
};

using Command_Is = Comparison<std::equal_to<>>;
using Command_Bigger = Comparison<std::greater<>>;
using Command_BiggerOrEqual = Comparison<std::greater_equal<>>;
using Command_Less = Comparison<std::less<>>;
using Command_LessOrEqual = Comparison<std::less_equal<>>;

// Effects

class Command_Add : public InstantCommand {
  void Apply(ChatUIComponent& /*context*/, Parameter parameter, const std::string& value) const override {
    if (parameter == Parameter::Event) {
      const int id = EventId(value);
      LogIfFirst(Save().GetEvent(id), "event_", id);
      Save().SetEvent(id, true, true);
    } else if (parameter == Parameter::Stat) {
      ChangeStat(value, 1, !IsVnNode(CurrentRow().type));
    } else if (parameter == Parameter::Item) {
      const auto grant = script::ParseItemGrant(value);
      if (grant && RequireRow(Table::Item(), "item", grant->first))
        Save().SetItemCnt(Table::Item()[grant->first], grant->second);
    }
  }
};

// The items that an option uses up are taken when it is paid for.
class Command_Sub : public InstantCommand {
  void Apply(ChatUIComponent& /*context*/, Parameter parameter, const std::string& value) const override {
    if (parameter == Parameter::Event) Save().SetEvent(EventId(value), false, true);
    // Losses are not announced on any row, unlike the gains of `Command_Add`.
    if (parameter == Parameter::Stat) ChangeStat(value, -1, false);
  }
};

// The name goes to the save and the stage together, so that the two agree; `Command_Clear` comes
// through here too.
void SetStageEffect(ChatUIComponent& context, const std::string& name) {
  Save().SetSkipBackGroundEffectStr(name);
  context.vnUIComponent->vNImageUIComponent->SetBackGroundEffectImg(name);
}

class Command_Set : public InstantCommand {
  void Apply(ChatUIComponent& context, Parameter parameter, const std::string& value) const override {
    if (parameter == Parameter::Event) {
      // Sets the same flag as `Command_Add`, but logs no analytics event.
      Save().SetEvent(EventId(value), true, true);
    } else if (parameter == Parameter::Background) {
      Save().SetBackGroundImg(value);
      context.SetBackGroundImg(value);
    } else if (parameter == Parameter::VnBackground) {
      Save().SetSkipBackGroundStr(value);
      context.vnUIComponent->vNImageUIComponent->SetBackGroundImg(value);
    } else if (parameter == Parameter::VnBackgroundEffect) {
      SetStageEffect(context, value);
    }
  }
};

class Command_Clear : public InstantCommand {
  void Apply(ChatUIComponent& context, Parameter parameter, const std::string& /*value*/) const override {
    if (parameter == Parameter::VnBackgroundEffect) {
      SetStageEffect(context, "");
    } else if (parameter == Parameter::VnTalkBox) {
      VNTalkBoxUIComponent& talkBox = *context.vnUIComponent->vNTalkBoxUIComponent;
      talkBox.characterNameText->Object().Parent()->SetActive(false);
      talkBox.talkBoxText->SetText("");
    }
  }
};

// `RequireRow` comes after the parameter test, so an id is looked up, and logged as missing, just
// in the table that its parameter names. A value that is not a number becomes id 0 and meets the
// same check.
class Command_Unlock : public InstantCommand {
  void Apply(ChatUIComponent& /*context*/, Parameter parameter, const std::string& value) const override {
    const int id = ParseInt(value).value_or(0);
    if (parameter == Parameter::Gallery && RequireRow(Table::Gallery(), "album entry", id)) {
      LogIfFirst(Save().GetGalleryState(id), "gallery_", id);
      Save().SetGalleryState(id, true, true, true);
    } else if (parameter == Parameter::GalleryHint && RequireRow(Table::Gallery(), "album entry", id)) {
      LogIfFirst(Save().GetGalleryHintState(id), "gallery_hint_", id);
      Save().SetGalleryHintState(id, true, true);
    } else if (parameter == Parameter::Character && RequireRow(Table::Character(), "character", id)) {
      LogIfFirst(Save().GetCharacterState(id), "character_", id);
      Save().SetCharacterState(id, true, true, true);
    } else if (parameter == Parameter::CharacterInfo && RequireRow(Table::Information(), "profile entry", id)) {
      LogIfFirst(Save().GetCharacterInformation(id), "character_info_", id);
      Save().SetCharacterInformation(id, true, true, true);
    }
  }
};

class Command_Disable : public InstantCommand {
  void Apply(ChatUIComponent& /*context*/, Parameter parameter, const std::string& value) const override {
    const int id = ParseInt(value).value_or(0);
    if (parameter == Parameter::Character && RequireRow(Table::Character(), "character", id))
      Save().SetCharacterState(id, false, false, true);
  }
};

// Both records change together, for a start and for a stop, so that neither names an older track.
void RememberMusic(const std::string& name) {
  Save().SetSkipBgmStr(name);
  Save().SetBackgroundMusicHistory(name);
}

class Command_Play : public InstantCommand {
  void Apply(ChatUIComponent& context, Parameter parameter, const std::string& value) const override {
    // A visual-novel row has played its sounds already, as it appeared.
    if (context.chatType == ChatType::VN) return;
    if (parameter == Parameter::BGM) {
      SoundManager::Music_Play(value);
      RememberMusic(value);
    } else if (parameter == Parameter::EFM) {
      SoundManager::EFM_Play(value);
    } else if (parameter == Parameter::Vibrate) {
      script::Vibrate(value);
    }
  }
};

class Command_Stop : public InstantCommand {
  void Apply(ChatUIComponent& /*context*/, Parameter parameter, const std::string& /*value*/) const override {
    // Unlike `Command_Play`, this makes no exception for visual novels.
    if (parameter != Parameter::BGM) return;
    SoundManager::Music_Stop(Define::SOUND_STOP_FADE_TIME);
    RememberMusic("");
  }
};

// Keeps the game screen's input off for a transition. One that has nothing to play, or is cut off, never calls back, so
// input also comes back when the hold ends with its routine.
class InputHold : public Tracked {
 public:
  // `staysCovered` is for a fade-out that leaves the screen covered: `isFading` then outlasts this
  // hold, and a later one without the flag clears it.
  InputHold(ChatUIComponent& player, bool staysCovered) : player(player), staysCovered(staysCovered) {
    hub->interactable = false;
  }
  ~InputHold() override { Release(); }

  void Release() {
    // The first call does the work. Without this, the destructor would switch input on again after
    // `done` had, even if something else had switched it off in between.
    if (std::exchange(isReleased, true)) return;
    if (hub) hub->interactable = true;
    if (player && !staysCovered) player->isFading = false;
  }

 private:
  Ref<GameUIComponent> hub = GameUIComponent::Ins();
  Ref<ChatUIComponent> player;
  bool staysCovered;
  bool isReleased = false;
};

// The value is a transition preset's number or an overlay's name. Input is off while it plays.
class Command_Transite : public ICommand {
  // A slip in a row's delay must not lock the player out.
  static constexpr float kLongestFade = 30;

  Routine Process(Ref<ChatUIComponent> context, Parameter parameter, std::string value) const override {
    if (context->isClosing || (parameter != Parameter::FadeOut && parameter != Parameter::FadeIn)) co_return;
    const bool isOut = parameter == Parameter::FadeOut;
    // An empty value is preset 0 and "3" is preset 3; "wave01" does not parse and so names an
    // overlay.
    const std::optional<int> preset = value.empty() ? 0 : ParseInt(value);
    // Lives in the routine's frame, so input comes back at `done` or, at the latest, when the
    // routine ends.
    InputHold hold(*context, isOut && preset);
    if (isOut) {
      // After a preset this stays true for the rows that follow, until a fade-in's hold clears it.
      context->isFading = true;
      context->LockScroll();
    }
    const Action done = Tie(&hold, &InputHold::Release);
    // Either call starts the transition and gives the seconds to wait, which keeps `hold` alive
    // while it plays.
    co_await Seconds(preset ? Fade(isOut, *preset, done) : Overlay(isOut, value, done));
    // A transition moves after the routines of a frame, and should have ended before the next one starts.
    co_await NextFrame();
  }

  static float Fade(bool isOut, int preset, const Action& done) {
    const float delay = CurrentRow().delay;
    // A delay of 45 is cut to 30, and a negative one becomes 0.
    const float time = delay > 0 ? std::min(delay, kLongestFade) : 0;
    util::TransitionComponent& transition = *util::TransitionComponent::Ins();
    return isOut ? transition.FadeOut(preset, time, done) : transition.FadeIn(preset, time, done);
  }

  static float Overlay(bool isOut, const std::string& name, const Action& done) {
    // Any name but "wave01" plays the clock. The row's delay plays no part here, unlike in `Fade`.
    const auto kind = name == "wave01" ? FadeInOutManager::FADE_TYPE::WAVE : FadeInOutManager::FADE_TYPE::CLOCK;
    FadeInOutManager& overlays = *FadeInOutManager::Ins();
    return isOut ? overlays.PlayFadeOUT(kind, {}, done) : overlays.PlayFadeIN(kind, {}, done);
  }
};

// Moves the last message to the top of the view or, from a blank row, out of it.
class Command_SnapToTop : public ICommand {
  Routine Process(Ref<ChatUIComponent> context, Parameter /*parameter*/, std::string /*value*/) const override {
    context->_isSnaptoTopPoc = true;
    const float beyond = CurrentRow().type == NodeType::Blank ? context->LastMessageHeight() : 0;
    // In a view 800 high the padding is 800, room for the last message to reach the top edge; from
    // a blank row, a message 120 high makes it 920. Set before `ShowNewEntries`, so that the
    // entries are shown with it.
    context->scroller->bottomPadding = std::ceil(context->scroller->Object().Size().y + beyond);
    context->ShowNewEntries(true);
    co_await NextFrame();
  }
};

}  // namespace

bool ChatUIComponent::ICommand::Condition(Parameter /*param*/, const std::string& /*value*/) const { return true; }

Routine ChatUIComponent::ICommand::Process(Ref<ChatUIComponent> /*context*/, Parameter /*parameter*/,
                                           std::string /*value*/) const {
  co_return;
}

// False says that nothing was applied. Commands that take time, such as `Command_Transite`, keep
// this answer and do their work in `Process`.
bool ChatUIComponent::ICommand::ApplyAtOnce(ChatUIComponent& /*context*/, Parameter /*parameter*/,
                                            const std::string& /*value*/) const {
  return false;
}

Routine InstantCommand::Process(Ref<ChatUIComponent> context, Parameter parameter, std::string value) const {
  Apply(*context, parameter, value);
  co_return;
}

// True says that the effect has happened; running `Process` as well would change a stat twice.
bool InstantCommand::ApplyAtOnce(ChatUIComponent& context, Parameter parameter, const std::string& value) const {
  Apply(context, parameter, value);
  return true;
}

// The map owns the commands. A new code needs a line here to have an object, even if it does
// nothing.
std::map<Command, std::unique_ptr<const ICommand>> MakeScriptCommands() {
  std::map<Command, std::unique_ptr<const ICommand>> commands;
  commands[Command::Contains] = std::make_unique<Command_Contains>();
  commands[Command::Is] = std::make_unique<Command_Is>();
  commands[Command::Bigger] = std::make_unique<Command_Bigger>();
  commands[Command::BiggerOrEqual] = std::make_unique<Command_BiggerOrEqual>();
  commands[Command::Less] = std::make_unique<Command_Less>();
  commands[Command::LessOrEqual] = std::make_unique<Command_LessOrEqual>();
  commands[Command::Add] = std::make_unique<Command_Add>();
  commands[Command::Sub] = std::make_unique<Command_Sub>();
  commands[Command::Set] = std::make_unique<Command_Set>();
  commands[Command::Clear] = std::make_unique<Command_Clear>();
  commands[Command::Unlock] = std::make_unique<Command_Unlock>();
  commands[Command::Disable] = std::make_unique<Command_Disable>();
  commands[Command::Play] = std::make_unique<Command_Play>();
  commands[Command::Stop] = std::make_unique<Command_Stop>();
  commands[Command::Transite] = std::make_unique<Command_Transite>();
  commands[Command::SnapToTop] = std::make_unique<Command_SnapToTop>();
  commands[Command::Show] = std::make_unique<Command_Show>();
  // From here on the objects are plain `ICommand`s: the condition passes, the routine ends at once
  // and `ApplyAtOnce` gives false.
  commands[Command::None] = std::make_unique<Command_None>();
  commands[Command::Insert] = std::make_unique<Command_Insert>();
  commands[Command::In] = std::make_unique<Command_In>();
  commands[Command::Out] = std::make_unique<Command_Out>();
  commands[Command::Move] = std::make_unique<Command_Move>();
  commands[Command::Shake] = std::make_unique<Command_Shake>();
  commands[Command::Zoom] = std::make_unique<Command_Zoom>();
  commands[Command::PunchScale] = std::make_unique<Command_PunchScale>();
  return commands;
}

}  // namespace qirn::ui
