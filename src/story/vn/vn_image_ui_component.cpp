/*
 * Turns story rows into what the stage shows and rebuilds that picture from the save store.
 * UpdateVNUI sends a character row to the figures' sequence and an event row to CheckCommand,
 * which picks the camera, the episode title or the illustration. A row that changes the stage has
 * to be left again: the illustration does so when its fade is over, and a row that cannot be run
 * is logged and left at once. ShowIllustration records the picture's name in the save store, and
 * SetBeforeData reads it back together with the background, the effect and the music.
 */
#include "story/vn/vn_image_ui_component.h"

#include "core/app_main.h"
#include "core/define.h"
#include "core/string_table.h"
#include "core/text_parsing.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "engine/audio/audio.h"
#include "engine/ui/picture_transition.h"
#include "framework/game_ui_component.h"
#include "framework/sound_manager.h"
#include "online/assets/addressable_manager.h"
#include "story/chat/chat_ui_component.h"
#include "story/vn/back_ground_effect_ui.h"
#include "story/vn/character_image.h"
#include "story/vn/episode_title_ui_component.h"
#include "story/vn/vn_ui_component.h"

using qirn::media::SoundManager;
using qirn::ui::GameUIComponent;

namespace {

// Serves as both the length of the shade's fade and the wait before the row is left, so the two
// end together.
constexpr float kIllustrationSeconds = 1;
constexpr std::string_view kBlackBackground = "black";
constexpr std::string_view kEffectOverFigures = "noise";

}  // namespace

void VnImageUIComponent::Initialize() {
  DropSequence();
  for (const Ref<CharacterImage>& figure : characterImages) figure->Object().SetScale(1);
  HideFigures();
  ResetLayers();
  backGroundEffectUI->Initialize();
  // Hides the picture and cancels a pending end, but leaves the saved name alone, so SetBeforeData
  // can still bring the illustration back.
  SetVnillustImg("");
}

void VnImageUIComponent::UpdateVNUI(const ChatData& data) {
  // Auto-advance can be switched on in mid-movement, which leaves that row at once.
  if (data.type == NodeType::VnCharacter) SettleFigures();
  if (stage::NamesSpeaker(data)) HighlightSpeaker(data);
  if (data.type == NodeType::VnSystemMessage) {
    for (const Ref<CharacterImage>& figure : ShownFigures()) figure->SetSystemMessageColor();
  } else if (data.type == NodeType::VnCharacter) {
    CreateSequence(data);
  } else if (data.type == NodeType::VnEvent) {
    CheckCommand(data);
  }
}

// A row that no branch takes must still be left, or the story would stay on it.
void VnImageUIComponent::CheckCommand(const ChatData& row) {
  if (row.type == NodeType::VnCharacter) return RunFigureCommand(row);
  if (RunCameraCommand(row)) return;
  if (row.command1 == Command::Show && row.param1 == Parameter::Prologue) return ShowEpisodeTitle(row);
  if ((row.command1 == Command::Set || row.command1 == Command::Clear) && row.param1 == Parameter::Vnillustration)
    return VnillustrationFade(row.command1, row.value1);
  LogError("event row {} has no stage command", row.num);
  LeaveRow(row.num);
}

void VnImageUIComponent::ShowEpisodeTitle(const ChatData& row) {
  // Text that is not a number and an id without a row both end as null, and so in the error below.
  const std::optional<int> id = ParseInt(row.value1);
  if (const RowRef<Prologue> prologue = id ? DataBaseManager::Prologue(*id) : nullptr)
    return GameUIComponent::Ins()->episodeTitleUIComponent->Show(*prologue);
  LogError("row {} names the episode title \"{}\", which does not exist", row.num, row.value1);
  LeaveRow(row.num);
}

void VnImageUIComponent::LeaveRow(int rowId) { stage::LeaveRow(*controller->chatUIComponent, rowId); }

void VnImageUIComponent::VnillustrationFade(Command command, const std::string& value) {
  if (command != Command::Set && command != Command::Clear) return;
  const bool shows = command == Command::Set;
  // An earlier fade may still be waiting to end. Its callback would hide the picture that is now
  // coming in, or leave a row for the second time.
  illustrationEnd.Kill();
  tween::Kill(illustrationBackgroundCanvasGroup);
  PictureTransition& transition = *illustrationImage->Object().Get<PictureTransition>();
  if (shows) {
    ShowIllustration(value, 0);
    transition.Show();
  } else {
    // The name goes when the fade starts, not when it ends, so a rebuild in between does not bring
    // the picture back. The object itself stays active until the delayed call, or there would be
    // nothing to see fading.
    DataManager::Ins()->SetSkipVnillustrationStr("");
    transition.Hide();
  }
  tween::Fade(*illustrationBackgroundCanvasGroup, shows ? 1 : 0, kIllustrationSeconds);
  NextIdProcWaitAutoDelay(shows);
}

void VnImageUIComponent::NextIdProcWaitAutoDelay(bool keepsIllustration) {
  // Read now and not in the callback, so that the row left is the one that began the fade even if
  // the current id has changed since.
  const int rowId = DataManager::Ins()->Id();
  illustrationEnd = tween::DelayedCall(this, kIllustrationSeconds, [this, keepsIllustration, rowId] {
    if (!keepsIllustration) illustrationObj->SetActive(false);
    LeaveRow(rowId);
  });
}

void VnImageUIComponent::SetVnillustImg(const std::string& imgFileName) {
  illustrationEnd.Kill();
  tween::Kill(illustrationBackgroundCanvasGroup);
  if (imgFileName.empty()) return illustrationObj->SetActive(false);
  ShowIllustration(imgFileName, 1);
}

void VnImageUIComponent::ShowIllustration(const std::string& name, float factor) {
  DataManager::Ins()->SetSkipVnillustrationStr(name);
  illustrationImage->SetSprite(AppMain::Ins()->GetSprite(name));
  FitPictures();
  illustrationObj->SetActive(true);
  illustrationBackgroundCanvasGroup->SetAlpha(factor);
  illustrationImage->Object().Get<PictureTransition>()->SetFactor(factor);
}

void VnImageUIComponent::SetBackGroundImg(const std::string& imgFileName) {
  if (imgFileName.empty()) return;
  // Black is a tint on the image; the name is still passed to the loader like that of other
  // backgrounds.
  backgroundImage->SetColor(imgFileName == kBlackBackground ? kBlack : kWhite);
  AddressableManager::Ins()->SetBgSprite(imgFileName, backgroundImage, Tie(this, [this] {
                                           FitPictures();
                                           backgroundImage->SetActive(true);
                                         }));
}

void VnImageUIComponent::SetBackGroundEffectImg(const std::string& imgFileName) {
  if (imgFileName.empty()) {
    backGroundEffectUI->Stop();
    return backGroundEffectUI->SetActive(false);
  }
  const bool isOver = imgFileName == kEffectOverFigures;
  // "noise" is drawn in front of the figures, and other effects behind them. The one effect object
  // moves between the two parents.
  backGroundEffectUI->Object().SetParent(*(isOver ? overCharacterBackgroundParent : underCharacterBackgroundParent));
  backGroundEffectUI->SetActive(true);
  backGroundEffectUI->Play(imgFileName);
}

void VnImageUIComponent::OnBeforeLayout() {
  // FitPictures stores the size it fitted, so the work is repeated only after the stage has
  // changed size.
  if (Object().Size() != fittedSize) FitPictures();
}

void VnImageUIComponent::FitPictures() {
  fittedSize = Object().Size();
  GameUIComponent::Ins()->SetSize(backgroundImage);
  GameUIComponent::Ins()->SetLetterBoxSize(illustrationImage);
}

void VnImageUIComponent::SetBeforeData() {
  const DataManager& save = *DataManager::Ins();
  RestoreFigures();
  RestoreZoom();
  SetBackGroundImg(save.SkipBackGroundStr());
  SetVnillustImg(save.SkipVnillustrationStr());
  // After a restart the layer is not shown until its row is.
  const RowRef<ChatData> row = GetChatData(save.Id());
  // The saved id may have no row. Then the effect starts only if the layer is already showing.
  if (controller->IsActiveInScene() || (row && IsVnNode(row->type)))
    SetBackGroundEffectImg(save.SkipBackGroundEffectStr());
  RestoreMusic();
}

void VnImageUIComponent::RestoreMusic() {
  const std::string music = DataManager::Ins()->SkipBgmStr();
  if (music.empty()) return SoundManager::Music_Stop(Define::SOUND_STOP_FADE_TIME);
  // Music that is already playing is left alone, so a rebuild does not start it again from the
  // beginning.
  if (Audio::CurrentMusic().AudioId() != music) SoundManager::Music_Play(music);
}
