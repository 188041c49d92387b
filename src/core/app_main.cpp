/*
 * Brings the game up and serves its other parts while it runs. Settings and language are loaded
 * first; the first frame then starts the splash and the sound side by side, and the sound's
 * callback goes on to scenes, fonts, plugins and base tables. Work handed to AddJob waits in a
 * locked queue until OnUpdate runs it.
 */
#include "core/app_main.h"

#include "core/core.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "engine/os/device.h"
#include "engine/ui/input.h"
#include "framework/game_ui_component.h"
#include "framework/notification_utility.h"
#include "framework/popups/popup_message_utility.h"
#include "framework/sound_manager.h"
#include "framework/title/loading_ui_component.h"
#include "framework/title/splash_logo_animation.h"
#include "online/ads/plugin_manager.h"
#include "online/connectivity/network_manager.h"
#include "online/fetch.h"

using qirn::media::SoundManager;

namespace {

void ReportConnection(bool isOnline, const Action& endCallback, const Action& failCallback) {
  if (isOnline) return Call(endCallback);
  qirn::UIExtension::PopupMessageUtility::Ins()->CreateOneButtonPopup(BaseDBLang(base_texts::kNoConnection),
                                                                      BaseDBLang(Define::BTN_OK));
  // Runs as soon as the popup is made, without waiting for staff or player to tap its button.
  Call(failCallback);
}

Routine CallLater(float seconds, Action action) {
  co_await Seconds(seconds);
  Call(action);
}

}  // namespace

void AppMain::OnCreate() {
  Core::Init();
  DataManager::Ins()->InitDefaultSaveFileSetting();
  DataManager::Ins()->InitLanguageSetting();
  qirn::util::NotificationUtility::Ins()->Initialize();
}

void AppMain::OnFirstFrame() {
  splashLogoAnimation->DoAnimation(Tie(this, [this] { isLogoAnimEnd = true; }));
  StartRoutine(InitSoundCor());
}

Routine AppMain::InitSoundCor() {
  co_await EndOfFrame();
  SoundManager::Init(Tie(this, &AppMain::DoOnCallBackLoadAudioComplete));
}

void AppMain::DoOnCallBackLoadAudioComplete() {
  const DataManager& save = *DataManager::Ins();
  SoundManager::Music_Volume(save.BackgroundMusicVolume());
  SoundManager::EFM_Volume(save.EffectSoundVolume());
  // A sign-in type below Guest skips the loading screen. Both ways initialise DataBaseManager,
  // which has to come before the load on the next line.
  save.SignInType() < SignType::Guest ? DoInitFirstConnet() : DoInit();
  DataBaseManager::Ins()->BaseDBLoad();
  isInitSoundManager = true;
}

void AppMain::DoInitFirstConnet() {
  sceneManager.Init();
  fontManager.ChangeAllFonts();
  DataBaseManager::Ins()->Init();
  PluginManager::Ins()->Init();
}

void AppMain::DoInit() {
  qirn::ui::LoadingUIComponent::Ins()->Init();
  DoInitFirstConnet();
}

void AppMain::DataBaseManager_CommLoad() {
  if (!isDBLoaded) DataBaseManager::Ins()->CommDBLoad(Tie(this, &AppMain::DoOnCallBackCommonDBLoad));
}

void AppMain::OnUpdate() {
  // Until the splash has gone, whatever the key opened would be hidden behind it.
  if (isLogoAnimEnd && Input::KeyReleased(Key::Escape))
    Guarded("the back key", [] { qirn::ui::GameUIComponent::Ins()->OnEscClick(); });
  // The jobs behind one that fails wait for the next frame.
  while (const Action job = TakeJob()) {
    // The failed job has already left the queue, so it is not tried again.
    if (!Guarded("a job", job)) break;
  }
}

void AppMain::AddJob(Action newJob) {
  // An empty job must not get in: TakeJob returns an empty one to say that the queue is empty, and
  // OnUpdate would stop there.
  if (!newJob) return;
  const std::scoped_lock lock(jobsMutex);
  jobs.push_back(std::move(newJob));
}

Action AppMain::TakeJob() {
  // Held only while the job is moved out, not while it runs, so a job may itself call AddJob; what
  // it adds runs in the same frame.
  const std::scoped_lock lock(jobsMutex);
  if (jobs.empty()) return {};
  Action job = std::move(jobs.front());
  jobs.pop_front();
  return job;
}

void AppMain::DelayedCall(float time, Action action) { StartRoutine(CallLater(time, std::move(action))); }

void AppMain::CheckNetwork(Action endCallback, Action failCallback) {
  // Goes by the state NetworkManager holds, so it answers at once; CheckNetworkCor fetches a page
  // and answers when that ends.
  ReportConnection(NetworkManager::Ins()->isConnect, endCallback, failCallback);
}

Routine AppMain::CheckNetworkCor(Action endCallback, Action failCallback) {
  const Fetch page(networkUrl);
  co_await page.Finished();
  ReportConnection(page.Response().Ok(), endCallback, failCallback);
}

bool AppMain::IsConnectInternet() const { return Device::IsNetworkReachable(); }
