/*
 * Brings the running game to a wanted state by looking at the screen and tapping. Keep is the loop
 * beneath: it steps frames, and on every tenth pass calls an action that looks at the screen
 * afresh and does one thing. Booting, going to the lobby and playing the story differ in the
 * condition and the action that they hand to it. StoryPlayer is the action for the story and
 * remembers the current choice between calls. A game that quits or stands still ends in
 * StepFailed, and an engine must be running before any of this is called.
 */
#include "tests/support/game/story_driver.h"

#include <fmt/ranges.h>

#include "data/save/data_manager.h"
#include "engine/os/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/input.h"
#include "framework/game_ui_component.h"
#include "framework/popups/guest_sign_check_popup.h"
#include "framework/popups/popup_message_utility.h"
#include "framework/title/loading_ui_component.h"
#include "framework/transitions/transition_component.h"
#include "framework/widgets/button.h"
#include "online/cloud/firebase_manager.h"
#include "services/cloud/cloud_database.h"

namespace test {
namespace {

using qirn::ui::GameUIComponent;
using qirn::ui::LoadingUIComponent;
using qirn::UIExtension::PopupMessage;

// In seconds of game time: how long one row, or one step of the start-up, may last.
constexpr double kPatience = 120;
// Long enough to play the whole story twice; a row that the chosen options pass by is never reached.
constexpr double kLongestPlay = 2 * 60 * 60;
constexpr int kFramesBetweenTaps = 10;
constexpr int kMostOptions = 4;

bool IsFading() { return qirn::util::TransitionComponent::Ins()->IsFadeRunning(); }

// An object without a Selectable counts as tappable if CanTap agrees; one with a Selectable must
// also be interactable.
Ref<SceneObject> Tappable(std::string_view name) {
  const Ref<SceneObject> object = FindVisible(name);
  if (!object || !CanTap(*object)) return nullptr;
  const Ref<Selectable> control = object->Get<Selectable>();
  return !control || control->IsInteractable() ? object : nullptr;
}

bool TryTap(std::string_view name) {
  const Ref<SceneObject> object = Tappable(name);
  if (object) Tap(*object);
  return bool(object);
}

// Repeats `act` until `done`. It gives up when the story has stood still for too long.
void Keep(std::string_view what, const std::function<bool()>& done, const std::function<void()>& act) {
  bool reached = done();
  const Tracked watch;
  // Actions step frames of their own, so `done` is also asked on each frame and its success is
  // kept; otherwise a row that passes during an action would be missed. The callback refers to
  // locals and must not outlive this call.
  Engine::Current().onFrame.Add(watch, [&] { reached = reached || done(); });
  int row = 0;
  double deadline = Time::RealNow() + kPatience;
  const double start = Time::RealNow();
  for (int frame = 0; !reached && !done(); ++frame) {
    if (Engine::Current().HasQuit()) throw StepFailed(fmt::format("the game quit on the way to {}", what));
    // A change of row renews the deadline, so patience is measured for each row, while
    // kLongestPlay limits the whole.
    if (std::exchange(row, DataManager::Ins()->Id()) != row) deadline = Time::RealNow() + kPatience;
    if (Time::RealNow() > start + kLongestPlay) throw StepFailed(fmt::format("the story never came to {}", what));
    if (Time::RealNow() > deadline) {
      throw StepFailed(fmt::format("stuck at row {} in the {} on the way to {}; texts: {}", row, CurrentScreen(), what,
                                   VisibleTexts()));
    }
    // Passes 0 to 8 step frames and pass 9 acts, which gives the game time to respond to the last
    // tap.
    if (frame % kFramesBetweenTaps == kFramesBetweenTaps - 1) {
      act();
    } else {
      StepFrames();
    }
  }
}

void AdvanceStartUp() {
  // The guest warning has its "Continue" second.
  if (const auto popup = FrontPopup()) return AnswerPopup(popup.As<GuestSignCheckPopup>() ? 1 : 0);
  // The && chain stops at the first tap that succeeds, so one call taps at most one button.
  if (!TryTap("Agree") && !TryTap("AgreeAll") && !TryTap("SignInGuest")) StepFrames();
}

// One step towards a bare lobby; false when there is nothing left to close.
bool ClearLobby() {
  if (TryTap("TutorialNext") || TryTap("Close") || TryTap("Attendance/Panel/Claim")) return true;
  // The lobby is bare when no popup is open and "Start" can be tapped. Until then a call does
  // something or lets frames pass, and returns true.
  if (!FrontPopup() && Tappable("Start")) return false;
  if (FrontPopup()) {
    Back();
  } else {
    StepFrames();
  }
  return true;
}

// A tap at the edge of the screen, where no bubble or button lies.
void TapStory() {
  const Vec2 point{8, Engine::Current().CanvasSize().y * 0.55f};
  const Ref<SceneObject> hit = Input::HitTest(point);
  // An option that reaches under this point must not be chosen by accident, so frames pass
  // instead.
  if (hit && hit->Name().starts_with("Option")) return StepFrames();
  TapAt(point);
}

// Takes one step of play for each call of Act, whatever screen is up. The fields describe the
// choice on offer: its first button and row, the option settled on (-1 before `choose` was asked)
// and how many others were tried. They must last between calls, since one choice can take several.
class StoryPlayer {
 public:
  StoryPlayer(std::function<int()> choose, bool skips) : choose(std::move(choose)), skips(skips) {}

  void Act() {
    if (CurrentScreen() == "title") return Boot();
    if (CurrentScreen() == "lobby") {
      if (IsFading()) return StepFrames();
      if (!ClearLobby()) TryTap("Start");
      return;
    }
    // If `choose` gave 2 and it cost too much, the next tries are 0, 1, 2, 3 and then 0 again.
    // Back closes the popup, and a later call taps the new option.
    if (FrontPopup()) {
      // The price of the option was too high.
      option = triedOthers++ % kMostOptions;
      return Back();
    }
    if (TryTap("Continue") || TryTap("Close") || TakeOption()) return;
    if (!skips || !TryTap("Skip")) TapStory();
  }

 private:
  // Returns true whenever options are on show, even if none was tapped yet, so that Act does not
  // tap the story behind them.
  bool TakeOption() {
    const Ref<SceneObject> first = FindVisible("Option0");
    if (!first) return false;
    // Another button or another row means a new choice. When the button differs, || skips the
    // exchange, which is why `offeredAt` is set again inside.
    if (first != offered || std::exchange(offeredAt, DataManager::Ins()->Id()) != DataManager::Ins()->Id()) {
      offered = first;
      offeredAt = DataManager::Ins()->Id();
      option = -1;
      triedOthers = 0;
    }
    const Vec2 before = first->ScreenPosition();
    StepFrames();
    // A button that has moved by more than one unit is still sliding in, and a tap might miss it;
    // the next call looks again. The reference is tested once more because the button may have
    // gone during the step.
    if (!first || !CanTap(*first) || (first->ScreenPosition() - before).Length() > 1) return true;
    // Asked once for each choice, so that retries do not use up the answers meant for later
    // choices.
    if (option < 0) option = choose();
    if (!FindVisible(fmt::format("Option{}", option)))
      throw StepFailed(fmt::format("row {} has no option {}", offeredAt, option));
    TryTap(fmt::format("Option{}", option));
    return true;
  }

  std::function<int()> choose;
  bool skips;
  Ref<SceneObject> offered;
  int offeredAt = 0;
  int option = -1;
  int triedOthers = 0;
};

}  // namespace

std::string_view CurrentScreen() {
  const Ref<GameUIComponent> hub = GameUIComponent::Ins();
  if (!hub || !hub->IsActiveInScene()) return "title";
  return hub->chatUIComponent ? "chat" : "lobby";
}

Ref<PopupMessage> FrontPopup() {
  Ref<PopupMessage> front;
  const Ref<SceneObject> root = Scene::FindWithTag(qirn::UIExtension::PopupMessageUtility::kRootTag);
  if (!root) return nullptr;
  // The last match in the order of the children wins; popups that are fading out are passed over.
  for (const Ref<PopupMessage>& popup : root->GetAllInChildren<PopupMessage>()) {
    if (popup->IsActiveInScene() && !popup->isCloseFading) front = popup;
  }
  return front;
}

void AnswerPopup(int index) {
  WaitUntil("a popup", [] { return bool(FrontPopup()); });
  Wait(0.25f);
  // Fetched again, because the popup may have changed during the wait. If it is gone or has no
  // button `index`, nothing is tapped and no error is raised.
  const Ref<PopupMessage> popup = FrontPopup();
  if (!popup || index >= std::ssize(popup->buttons)) return;
  Tap(popup->buttons[index]->Object());
  Wait(0.25f);
}

void BootToTitle() {
  StepFrames();
  // Any screen past the title also counts as done, so a call from within the game returns without
  // tapping.
  Keep(
      "the title", [] { return CurrentScreen() != "title" || LoadingUIComponent::Ins()->IsInteractable(); },
      AdvanceStartUp);
}

void BootToSignIn() {
  StepFrames();
  const auto isWaiting = [] { return !DataManager::Ins()->userData.item.empty() && FindVisible("SignInGuest"); };
  // Unlike AdvanceStartUp, this action never taps "SignInGuest", which would carry it past the
  // goal.
  Keep("the sign-in buttons", isWaiting, [] {
    if (FrontPopup()) return AnswerPopup(0);
    if (!TryTap("Agree") && !TryTap("AgreeAll")) StepFrames();
  });
}

void Boot() {
  BootToTitle();
  Keep(
      "the game screen", [] { return CurrentScreen() != "title" && !IsFading(); },
      [] {
        if (FrontPopup() && CurrentScreen() == "title") return Back();
        if (CurrentScreen() != "title" || !(TryTap("Close") || TryTap("Title"))) StepFrames();
      });
}

// Counts as arrived after 1.5 seconds without a disturbance. The action starts that time again
// whenever it finds something to close, a fade or another screen.
void GoToLobby() {
  // What opens over the lobby by itself does so within a tick of the hub.
  constexpr double kQuietSeconds = 1.5;
  double quietSince = Time::RealNow();
  StoryPlayer player([] { return 0; }, false);
  Keep(
      "the lobby", [&] { return Time::RealNow() > quietSince + kQuietSeconds; },
      [&] {
        // The one path that leaves `quietSince` alone: the lobby is bare, so the time runs on.
        if (CurrentScreen() == "lobby" && !IsFading() && !ClearLobby()) return;
        quietSince = Time::RealNow();
        if (CurrentScreen() == "title") return Boot();
        if (CurrentScreen() != "chat" || IsFading()) return;
        const bool hadPopup = bool(FrontPopup());
        Back();
        // Back has opened a popup, whose first button is taken as the way out. If Back opened
        // nothing, the story is played a step further and leaving is tried again next time; if a
        // popup was there already, Back was meant for that one.
        if (!hadPopup && FrontPopup()) {
          AnswerPopup(0);
        } else if (!hadPopup) {
          player.Act();
        }
        quietSince = Time::RealNow();
      });
}

void BootToLobby(int rowId) {
  // The save is changed while the title is still up, so that Boot enters the game with the new row
  // and the tutorial behind it.
  BootToTitle();
  DataManager& save = *DataManager::Ins();
  save.SetId(rowId);
  save.userData.tutorialId = Define::TUTORIAL_CNT;
  save.SaveGameDataToAutoSavedGameData();
  Boot();
  GoToLobby();
}

void PlayUntil(std::string_view what, const std::function<bool()>& done, const std::function<int()>& choose,
               bool skips) {
  StoryPlayer player(choose, skips);
  Keep(what, done, [&] { player.Act(); });
}

void PlayUntil(std::string_view what, const std::function<bool()>& done, std::deque<int> options) {
  // Options {2, 1} give 2, then 1, then 0 for each further choice.
  const auto next = [&] {
    if (options.empty()) return 0;
    const int option = options.front();
    options.pop_front();
    return option;
  };
  PlayUntil(what, done, next, false);
}

void PlayTo(int rowId, std::deque<int> options) {
  // The row must be met exactly; passing it by does not count. If the save is on it already, the
  // call returns at once.
  PlayUntil(fmt::format("row {}", rowId), [=] { return DataManager::Ins()->Id() == rowId; }, std::move(options));
}

void HoldCount(std::string_view path, int count) {
  DataManager& save = *DataManager::Ins();
  if (path == "ticket") {
    save.AdjustTicketAmount(count);
  } else if (path == "gem") {
    save.AdjustGemAmount(count);
  } else {
    // "item/12" gives 12. A path without a slash is parsed from its start, because npos + 1 is 0,
    // and stoi throws if no number stands there.
    save.AdjustItemCnt(std::stoi(std::string(path.substr(path.find('/') + 1))), count);
  }
  FirebaseManager& cloud = *FirebaseManager::Ins();
  // Without a signed-in user there is no cloud record to write, so the count changes on the device
  // alone.
  if (!cloud.user) return;
  cloud.Save(std::string(path), count);
  WaitUntil("the cloud", [&cloud] { return cloud.Database().IsIdle(); });
}

}  // namespace test
