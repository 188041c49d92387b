// The title screen's way from launch to "tap to continue". Each step starts work elsewhere and waits for its flag; a
// step that can fail says so and offers to try again.
#include <algorithm>

#include "core/app_main.h"
#include "core/core.h"
#include "core/prefab_manager.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "engine/engine.h"
#include "framework/game_ui_component.h"
#include "framework/popups/popup_message_utility.h"
#include "framework/sound_manager.h"
#include "framework/title/loading_ui_component.h"
#include "framework/title/title_text_ids.h"
#include "framework/title/title_widgets.h"
#include "online/assets/addressable_manager.h"
#include "online/cloud/firebase_manager.h"
#include "online/online_screens.h"
#include "online/online_text_ids.h"
#include "online/sign_in/sign_in_manager.h"

namespace qirn::ui {
namespace {

constexpr const char* kInstallEvent = "install_start";
constexpr const char* kStartEvent = "game_start";
constexpr float kUpdateReminderSeconds = 2;

Wait UntilSet(const bool& flag) {
  return Until([&flag] { return flag; });
}

bool IsSignedIn() { return DataManager::Ins()->SignInType() >= SignType::Guest; }

// Shows the failure, and waits for the popup to close. The only way not to try again is to quit.
Wait OfferRetry(int textId) {
  const auto popup = UIExtension::PopupMessageUtility::Ins()->CreateTwoButtonPopup(
      BaseDBLang(textId), BaseDBLang(base_texts::kRetryDownload), {}, BaseDBLang(base_texts::kQuit),
      [] { Engine::Current().Quit(); });
  return Until([popup] { return !popup || !popup->IsActive(); });
}

// A row in no chapter could never be loaded, and would lock the player out for good.
void MoveIntoTheStory() {
  DataManager& save = *DataManager::Ins();
  if (DataBaseManager::HasChapter(save.Chapter())) return;
  const int chapter = std::clamp(save.Chapter(), 1, Define::LAST_CHAPTER);
  LogWarning("The saved row {} is in no chapter; the story goes on from chapter {}", save.Id(), chapter);
  save.SetId(chapter * Define::DIGIT_VAR() + Define::CHAPTER_FIRST_NUM);
}

}  // namespace

Routine LoadingUIComponent::IntroBgmCor() {
  const Ref<AppMain> app = AppMain::Ins();
  co_await Until([app] { return app->isInitSoundManager && app->isLogoAnimEnd; });
  media::SoundManager::Music_Play(Define::INTRO_BGM);
}

Routine LoadingUIComponent::LoadingFlowCor() {
  FirebaseManager& cloud = *FirebaseManager::Ins();
  co_await UntilSet(DataBaseManager::Ins()->isBaseDBLoad);

  // An outdated app gets no further, so its popup comes back rather than leave the title loading in silence.
  for (cloud.VersionCheck(); !cloud.isVersionCheck;) {
    co_await Seconds(kUpdateReminderSeconds);
    if (!Scene::FindActive<UIExtension::PopupMessage>()) cloud.VersionCheck();
  }

  if (DataManager::Ins()->SignInType() == SignType::FirstConnect && !onceInit) {
    CreateAgreeToTermsPopup();
  } else {
    AddressableManager::Ins()->DownloadStartAsync();
  }
  co_await UntilSet(AddressableManager::Ins()->isComplete);

  if (!cloud.isTableVersionCheck) StartRoutine(cloud.CheckTableVersion2());
  co_await UntilSet(cloud.isTableVersionCheck);
  AppMain::Ins()->SpriteAtlas().Load();  // decoded while the tables are read
  co_await UntilSet(AppMain::Ins()->isDBLoaded);

  if (!std::exchange(isChangeLanguage, false)) {
    PrepareNewRecord();
    co_await SignInAndLoadPlayerCor();
  }

  GameUIComponent::Ins()->InitTabUI();
  co_await LoadChapterCor();
  if (!interactable) OnInitializeComplete();
}

void LoadingUIComponent::PrepareNewRecord() {
  if (!std::exchange(onceInit, true)) {
    Core::System().Setting().Init();
    Core::System().OptionSetting().Init();
    Core::System().OpitonSettingWithPlaying().Init();
    PrefabManager::Ins()->Load();
  }
  // The agreement was given before this record, and belongs in the one that the sign-in uploads.
  DataManager& save = *DataManager::Ins();
  const bool hasAgreed = save.userData.agreeToTerms;
  // A returning player's balances stay until the cloud's replace them: it may have lost the account.
  save.IsFirstLogin() ? save.FirstInitUserData() : save.InitUserData();
  save.userData.agreeToTerms = hasAgreed;
}

// The record holds its defaults until this has ended, so it is neither uploaded nor played on after a failure.
Routine LoadingUIComponent::SignInAndLoadPlayerCor() {
  const Ref<FirebaseManager> cloud = FirebaseManager::Ins();
  Manager::SpriteAtlas& atlases = AppMain::Ins()->SpriteAtlas();
  while (true) {
    SignInManager::Ins()->UpdateSignInBtn();
    co_await Until(IsSignedIn);
    atlases.Load();
    co_await UntilSet(atlases.isLoaded);

    const auto hasFailed = std::make_shared<bool>(false);
    LoadPlayerData([hasFailed] { *hasFailed = true; });
    co_await Until([cloud, hasFailed] { return cloud->isDataLoad || *hasFailed; });
    if (!*hasFailed) co_return;
    // Otherwise the service has turned the sign-in down, and the buttons come back.
    if (IsSignedIn()) co_await OfferRetry(base_texts::kProgressNotLoaded);
  }
}

void LoadingUIComponent::LoadPlayerData(Action failCallback) {
  FirebaseManager& cloud = *FirebaseManager::Ins();
  if (DataManager::Ins()->IsFirstLogin()) {
    // After the loss of one save file, the cloud's record is laid over what the others still hold.
    DataManager::Ins()->LoadGameDataFromAutoSavedGameData();
    return cloud.LoadData(Tie(cloud, [&cloud] { cloud.isDataLoad = true; }), std::move(failCallback));
  }

  const auto loadTheRest = [&cloud] {
    DataManager::Ins()->LoadGameDataFromAutoSavedGameData();
    if (!DataManager::Ins()->HasPaidOptions()) cloud.IsUseItemLoad();  // their file may have been lost
    cloud.isDataLoad = true;
  };
  cloud.LoadMoneyData(Tie(cloud, loadTheRest), std::move(failCallback));
}

Routine LoadingUIComponent::LoadChapterCor() {
  const Ref<AppMain> app = AppMain::Ins();
  const Ref<AddressableManager> assets = AddressableManager::Ins();
  MoveIntoTheStory();
  while (true) {
    const auto isRead = std::make_shared<bool>(false);
    app->DoChapterLoad([app, isRead] {
      *isRead = true;
      app->SetChapterNumList();
      app->LoadChapterResources(false);
    });
    const auto hasPicture = [assets] { return !assets->loadSpriteDictionary.empty(); };
    co_await Until([=] { return *isRead && (hasPicture() || !app->IsPreloading()); });
    if (hasPicture() && !app->chapterNumList.empty()) co_return;

    co_await OfferRetry(base_texts::kStoryDataDamaged);
    co_await DownloadAgainCor();
  }
}

// Replaces the stored script when the chapter came out empty, and otherwise the pictures.
Routine LoadingUIComponent::DownloadAgainCor() {
  if (AppMain::Ins()->chapterNumList.empty()) {
    co_await FirebaseManager::Ins()->DownloadTableCor({});
    co_return;
  }
  AddressableManager& assets = *AddressableManager::Ins();
  assets.ClearBundle();
  assets.isComplete = false;
  assets.DownloadStartAsync();
  co_await UntilSet(assets.isComplete);
  online_screens::CloseDownloadPanel();
}

void LoadingUIComponent::OnInitializeComplete() {
  SignInManager::Ins()->UpdateSignInBtn();
  DoSetNextDescription();
  loadingIcon->End();
  interactable = true;

  if (std::exchange(isLogin, true)) return;
  const UserData& record = DataManager::Ins()->userData;
  if (record.tutorialId == 0 && record.id == Define::DefaultChatDataID) FirebaseManager::Ins()->LogEvent(kInstallEvent);
  FirebaseManager::Ins()->LogEvent(kStartEvent);
}

}  // namespace qirn::ui
