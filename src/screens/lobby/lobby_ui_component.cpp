/*
 * Fills the lobby from the saved game and the tables, and keeps it current while it is open.
 * OnCreate reads the cool time, binds the buttons, refreshes the screen and records the resting
 * places that PlayUIAnimation later moves things back to. OnEnable starts a routine that refreshes
 * the ad button once a second. Red dots, decorations, outfit and menu buttons are worked out from
 * DataManager whenever their methods run, so a change in the save shows only after the matching
 * method is called again.
 */
#include "screens/lobby/lobby_ui_component.h"

#include <algorithm>

#include "core/app_main.h"
#include "core/setting.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "framework/game_ui_component.h"
#include "framework/sound_manager.h"
#include "online/ads/plugin_manager.h"
#include "online/cloud/firebase_manager.h"
#include "online/notices/notice_manager.h"
#include "screens/lobby/title_bar_ui.h"
#include "screens/lobby/tutorial_manager.h"
#include "screens/shop/rewards.h"
#include "screens/shop/store_product_popup_notice_ui.h"
#include "screens/side_stories/side_story_ui_component.h"

namespace {

using CoreSystem::Setting;

constexpr int kFestivalDressItem = 29;
constexpr int kUniformItem = 42;

qirn::ui::GameUIComponent& Hub() { return *qirn::ui::GameUIComponent::Ins(); }
DataManager& Save() { return *DataManager::Ins(); }

void ShowDot(const Ref<SceneObject>& dot, bool shown) {
  if (dot) dot->SetActive(shown);
}

}  // namespace

void LobbyUIComponent::Initialize() {
  TabUIComponent::Initialize();
  // A side story sets this when it starts, so coming back to the lobby has to clear it.
  Save().isSideStory = false;
  Hub().lobbyUIComponent = this;
  Hub().SetCurrentUIType(qirn::ui::UIType::Lobby);
  ShowEpisodeCaption();
  episodeStartText->SetText(Lang(texts::kStartEpisode));
  storeBtn->text->SetText(Lang(Define::STORE));
  UpdateAdUI();
  // The notice waits until the tutorial is over. With the tutorial already done it shows at once.
  CheckTutorial(Tie(this, &LobbyUIComponent::NoticePop));
  Object().SendToBack();
  MailStart();
}

void LobbyUIComponent::OnCreate() {
  // Read before anything else here, since UpdateAdUI measures the wait against it.
  LOBBY_AD_COOLTIME = Settings().ToInt(Setting::LOBBY_AD_COOLTIME);
  BindButtons();
  OnComponentAppears();
  UpdateUI();

  // The title bar outlives lobbies, and may still be on its way in from the last one.
  tween::Kill(Hub().titleBarUI->Object(), true);
  // With its tween finished, the bar stands at its resting place. Read halfway, the position would
  // become the wrong target for the next entrance.
  titleBarPos = Hub().titleBarUI->Object().AnchoredPosition();
  startBtnPos = gameStartBtn->Object().AnchoredPosition();
  bagPos = myInfoBtn->Object().AnchoredPosition();

  CheckLobbyCollectItem();
  // The flag is read and cleared in one step, so a chapter's end is handled by one lobby only.
  if (std::exchange(Save().isChapterEndLobby, false)) OnChapterEnded();
  FirebaseManager::Ins()->SaveId();
}

void LobbyUIComponent::OnEnable() {
  qirn::media::SoundManager::Music_Play(Define::LOBBY_BGM);
  StartRoutine(SecondCor());
  if (const auto sideStories = Hub().sideStoryUIComponent) sideStories->CheckIsOpen();
  CheckAlertImage();
}

void LobbyUIComponent::OnComponentAppears() {
  SetActive(true);
  TitleBarUI& titleBar = *Hub().titleBarUI;
  titleBar.SetActive(true);
  // The tweens are killed before position and alpha are set, or a running one would overwrite
  // them. Movement is tied to the object and the fade to the canvas group, hence two calls.
  tween::Kill(titleBar.popupCanvasGroup->Object());
  titleBar.popupCanvasGroup->Object().SetLocalPosition({});
  tween::Kill(titleBar.popupCanvasGroup);
  titleBar.popupCanvasGroup->SetAlpha(1);
}

void LobbyUIComponent::UpdateUI() {
  SetLobby(Save().userData.lobbyID);
  myInfoBtn->text->SetText(Lang(texts::kBag));
  likeBtn->text->SetText(Lang(Define::PROFILE));
  galleryBtn->text->SetText(Lang(Define::ALBUM));
  sideStoryBtn->text->SetText(Lang(Define::SIDESTORY));
  tapjoyText->SetText(Lang(texts::kLobbyOfferwall));
  CheckAlertImage();
}

// Also writes the id into the save and saves, even when the id hasn't changed. The row must be
// fetched before LobbyBtnInActive, which reads it.
void LobbyUIComponent::SetLobby(int lobbyId) {
  Save().userData.lobbyID = lobbyId;
  lobby = DataBaseManager::GetLobby(lobbyId);
  LobbyBtnInActive();
  Save().SaveGameDataToAutoSavedGameData();
}

// A lobby without a row offers everything.
void LobbyUIComponent::LobbyBtnInActive() {
  galleryBtn->SetActive(!lobby || lobby->gallery > 0);
  myInfoBtn->SetActive(!lobby || lobby->myInfo > 0);
  sideStoryBtn->SetActive(!lobby || lobby->sideStory > 0);
}

void LobbyUIComponent::ShowEpisodeCaption() {
  // MainChapter() 3 shows row 2, while 0 and 1 both show row 0. If the row is missing, the first
  // row's subtitle stands in and the progress text is left as it was.
  if (const RowRef<Prologue> episode = DataBaseManager::Prologue(std::max(Save().MainChapter() - 1, 0))) {
    episodeText->SetText(Lang(episode->subtitleCode));
    episodeProgressText->SetText(Lang(episode->titleCode));
  } else if (const RowRef<Prologue> first = DataBaseManager::Prologue(0)) {
    episodeText->SetText(Lang(first->subtitleCode));
  }
}

// Never ends by itself. The first refresh comes at once, the next ones a second apart.
Routine LobbyUIComponent::SecondCor() {
  while (true) {
    UpdateAdUI();
    co_await Seconds(1);
  }
}

void LobbyUIComponent::UpdateAdUI() {
  // With 45 seconds left the button is disabled, shows the cooling sprite and a countdown, and
  // loses its dot. At 0 or below it is ready.
  lobbyAdCoolTime = rewards::VideoCoolTime(LOBBY_AD_COOLTIME);
  const bool isReady = lobbyAdCoolTime <= 0;
  if (adBtn->Interactable() != isReady) adBtn->SetInteractable(isReady);
  adBtnImage->SetSprite(isReady ? adBtnSprite : adBtnSprite2);
  adBtn->text->SetText(isReady ? Lang(texts::kLobbyAdReady) : rewards::CoolTimeCaption(lobbyAdCoolTime));
  lobbyAdAlert->SetActive(isReady);
}

void LobbyUIComponent::CheckLobbyCollectItem() {
  const auto owns = [](int item) { return Save().GetItemCnt(item) > 0; };
  // The first decoration stands for item 15, the second for 16, and so on, so the list's order
  // must match the item numbers. Unowned ones are hidden again.
  for (int item = kFirstDecorationItem; const Ref<SceneObject>& decoration : lobbyCollectItem)
    decoration->SetActive(owns(item++));
  // The uniform wins: a player with both items 42 and 29 gets outfit 2.
  ShowOutfit(owns(kUniformItem) ? 2 : owns(kFestivalDressItem) ? 1 : 0);
}

void LobbyUIComponent::ShowOutfit(int outfit) {
  lobbyCharacterImage->SetSprite(lobbyCharacterSprite.at(outfit));
  // Must follow SetSprite, because the native size comes from the new sprite.
  lobbyCharacterImage->SetNativeSize();
  lobbyCharacterImage->Object().SetLocalPosition(bodyRootVec.at(outfit));
  faceImage->SetSprite(faceSprite.at(outfit));
  faceRootTr->SetLocalPosition(faceRootVec.at(outfit));
}

void LobbyUIComponent::OnChapterEnded() {
  // Strictly greater: with a setting of 2, the ad first shows at MainChapter() 3. The package
  // offer is checked either way.
  if (Save().MainChapter() > Settings().ToInt(Setting::INTERSTITIAL_AD_SHOW_CHAPTER))
    PluginManager::Ins()->applovinAdapter->ShowInterstitalAd();
  CheckStoreProductPopupNotice();
}

void LobbyUIComponent::CheckStoreProductPopupNotice() {
  // Keys are taken to run from 0 to Count() - 1; a gap is skipped, but a key beyond that range is
  // never looked at.
  for (int key = 0; key < Table::StoreProduct().Count(); ++key) {
    // A popupTiming of 0 means no popup, even if the saved chapter is 0 too.
    const RowRef<StoreProduct> product = Table::StoreProduct().Find(key);
    if (!product || product->popupTiming == 0 || product->popupTiming != Save().StoreProductPopupTimingChapter)
      continue;
    // The first product with the right timing decides. If it has been bought, or the game is at
    // its ending, no later product is tried.
    if (Save().GetStoreProductBuyCnt(key) > 0 || Save().IsEnding()) return;
    Hub().storeProductPopupNoticeUI->OnComponentAppears();
    Hub().storeProductPopupNoticeUI->SetData(key);
    return;
  }
}

void LobbyUIComponent::CheckTutorial(Action action) {
  if (Save().userData.tutorialId >= Define::TUTORIAL_CNT) return Call(action);
  // The action is handed over before the tutorial starts, so it is in place however soon the
  // tutorial ends.
  TutorialManager::Ins()->SetAction(std::move(action));
  TutorialManager::Ins()->SetTutorial();
}

void LobbyUIComponent::MailStart() {
  const Ref<FirebaseManager> cloud = FirebaseManager::Ins();
  if (!AppMain::Ins()->isMailId) return cloud->ReadMailBox();
  // With a mail id the steps run one after another, each from the callback of the one before: own
  // id, common id, then copying the common mail.
  cloud->ReadMyMailId(
      Tie(cloud, [cloud] { cloud->ReadCommonMailId(Tie(cloud, &FirebaseManager::NewCopyCommonMailToMyMailBox)); }));
}

void LobbyUIComponent::NoticePop() { NoticeManager::Ins()->Show(); }

void LobbyUIComponent::CheckAlertImage() {
  const auto isSet = [](AlertType type) { return Save().GetAlert(type); };
  ShowDot(myinfoAlert, std::ranges::any_of(kBagAlerts, isSet));
  ShowDot(sideStoryAlert, isSet(AlertType::sideStory));
  ShowDot(galleryAlert, IsGalleryAlert());
  ShowDot(profileAlert, IsProfileAlert());
  if (const Ref<TitleBarUI> titleBar = Hub().titleBarUI) titleBar->CheckAlert();
}

bool LobbyUIComponent::IsGalleryAlert() const {
  return std::ranges::any_of(kAlbumAlerts, [](AlertType type) { return Save().GetAlert(type); });
}

bool LobbyUIComponent::IsProfileAlert() const { return Save().IsProfileAlert(); }

void LobbyUIComponent::PlayUIAnimation() {
  const auto enter = [this](SceneObject& object, Vec2 rest, Vec2 offset) {
    // Both ends are computed from the recorded resting place, so replaying the entrance doesn't
    // make things drift. A rest of (0, 100) with an offset of (0, -300) starts at (0, -200).
    object.SetAnchoredPosition(rest + offset);
    tween::MoveAnchored(object, rest, animTime).SetEase(animEase);
  };
  enter(Hub().titleBarUI->Object(), titleBarPos, titleBarTargetPos);
  enter(myInfoBtn->Object(), bagPos, bagTargetPos);
  enter(gameStartBtn->Object(), startBtnPos, startBtnTargetPos);
}
