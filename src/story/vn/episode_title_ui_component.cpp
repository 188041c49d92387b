/*
 * Types an episode's title and subtitle onto a card, holds it, then leaves the story row and fades
 * the card out. Show starts ShowCor, which hands over to FadeCor; the row id read in Show is
 * passed along, so the row left is the one the card was opened for. Show stops earlier routines
 * first, so two runs never type into the same card.
 */
#include "story/vn/episode_title_ui_component.h"

#include "core/app_main.h"
#include "core/define.h"
#include "core/string_table.h"
#include "data/save/data_manager.h"
#include "engine/motion/ease.h"
#include "engine/os/time.h"
#include "framework/game_ui_component.h"
#include "framework/sound_manager.h"
#include "story/chat/chat_ui_component.h"
#include "story/vn/stage_script.h"
#include "story/vn/vn_talk_box_ui_component.h"
#include "story/vn/vn_ui_component.h"

using qirn::media::SoundManager;
using qirn::ui::GameUIComponent;

namespace {

// A delay of 5 seconds gives a hold of 4.5 and a fade of 0.5.
constexpr float kFadeShare = 0.1f;         // of the row's delay; the rest is the hold
constexpr Ease kFadeEase = Ease::OutQuad;  // that of a tween

// What the names of the card's two pictures begin with.
std::string PictureFamily() {
  const DataManager& save = *DataManager::Ins();
  if (save.isSideStory) return "sideStory";
  return save.Chapter() == Define::LAST_CHAPTER ? "ending" : "normal";
}

}  // namespace

void EpisodeTitleUIComponent::Show(const Prologue& prologue) {
  StopAllRoutines();
  // The last fade left the group almost transparent.
  canvasGroup->SetAlpha(1);
  backImage->SetSprite(AppMain::Ins()->GetSprite(PictureFamily() + "EpisodeTitle"));
  btnImage->SetSprite(AppMain::Ins()->GetSprite(PictureFamily() + "Title"));
  episodeText->SetText("");
  titleText->SetText("");
  SetActive(true);
  if (!prologue.bgm.empty()) SoundManager::Music_Play(prologue.bgm);
  if (!prologue.efm.empty()) SoundManager::EFM_Play(prologue.efm);

  const RowRef<ChatData> row = GetChatData(DataManager::Ins()->Id());
  StartRoutine(ShowCor(prologue, row->num, row->delay));
  VNTalkBoxUIComponent& talkBox = *GameUIComponent::Ins()->chatUIComponent->vnUIComponent->vNTalkBoxUIComponent;
  talkBox.Clear();
  talkBox.vnTalkBoxObj->SetActive(false);
}

Routine EpisodeTitleUIComponent::ShowCor(Prologue prologue, int rowId, float delay) {
  // episodeText takes the title and titleText the subtitle. The second starts only when the first
  // is fully typed and the pause is over.
  co_await UpdateScript(episodeText, Lang(prologue.titleCode));
  co_await Seconds(Typewriter::kTYPING_END_DELAY);
  co_await UpdateScript(titleText, Lang(prologue.subtitleCode));
  StartRoutine(FadeCor(rowId, delay * (1 - kFadeShare), delay * kFadeShare));
}

Routine EpisodeTitleUIComponent::FadeCor(int rowId, float waitTime, float fadeTime) {
  co_await Seconds(waitTime);
  // The row is left before the fade and not after it, so the card does not hold up the story while
  // it disappears.
  if (const auto player = GameUIComponent::Ins()->chatUIComponent) stage::LeaveRow(*player, rowId);
  // Each frame the fade starts over from where the card stands, for the whole fade time, so the card is still faintly
  // there when it goes.
  for (float remaining = fadeTime; remaining > 0; remaining -= Time::Delta()) {
    co_await NextFrame();
    // With a fade of 0.5 seconds and frames of 0.05, OutQuad(0.1) is 0.19, so each frame keeps
    // 0.81 of the alpha and ten frames leave about 0.12. A fade time of 0 never gets to this
    // division, as the loop does not run.
    canvasGroup->SetAlpha(canvasGroup->Alpha() * (1 - Eased(kFadeEase, Time::Delta() / fadeTime)));
  }
  SetActive(false);
}

Routine EpisodeTitleUIComponent::UpdateScript(Ref<Text> text, std::string line) {
  Typewriter typewriter;
  typewriter.SplitText(line);
  while (!typewriter.IsDone()) {
    co_await NextFrame();
    if (typewriter.Advance(Time::Delta())) text->SetText(typewriter.Typed());
  }
}
