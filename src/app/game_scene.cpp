/*
 * Assembles the game's scene in one pass. BuildGameScene stores the configuration, registers the
 * templates and adds the managers, then hangs the screens on two canvases: hub, windows and title
 * on the main one, overlays, offerwall and splash on the sub one, with the sample ads given both.
 * The managers come first because later steps write what they build into AppMain and
 * PluginManager.
 */
#include "app/game_scene.h"

#include "app/game_templates.h"
#include "app/game_windows.h"
#include "app/game_wiring.h"
#include "core/app_main.h"
#include "core/prefab_manager.h"
#include "core/time_manager.h"
#include "data/save/data_manager.h"
#include "engine/audio/audio_source.h"
#include "framework/game_ui_component.h"
#include "framework/hub_layout.h"
#include "framework/overlay_layout.h"
#include "framework/title/loading_ui_component.h"
#include "framework/title/splash_logo_animation.h"
#include "framework/title/title_layout.h"
#include "online/ads/plugin_manager.h"
#include "online/ads/sample_ad_layout.h"
#include "online/notices/notice_manager.h"
#include "online/online_layout.h"
#include "online/sign_in/sign_in_layout.h"
#include "online/sign_in/test_sign_in_dialog.h"
#include "services/service_config.h"

namespace {

// The title's own source rings once over the splash. The music that follows is the sound facade's alone.
constexpr std::string_view kTitleSound = "Sounds/efm_bell";

// The tag serves as the object's name as well.
SceneObject& AddCanvas(const char* tag) {
  SceneObject& canvas = Scene::Root().AddChild(tag);
  canvas.SetTag(tag);
  return canvas;
}

// They wake in this order: the root first, as it settles the language that everything after it reads.
AppMain& BuildManagers(const services::ServiceConfig& config) {
  // The AppMain returned is not finished: BuildGameScene still sets its `popupTr` and
  // `splashLogoAnimation`. That is in time, as the boot waits for the next frame.
  SceneObject& managers = Scene::Root().AddChild("Managers");
  auto& app = managers.AddChild("AppMain").Add<AppMain>();
  app.networkUrl = config.connectivityUrl;
  app.titleBgm = app.Object().AddChild("TitleBgm").Add<AudioSource>();
  app.titleBgm->SetClip(AudioClip::Resource(kTitleSound));

  managers.AddChild("DataManager").Add<DataManager>();
  managers.AddChild("DataBaseManager").Add<DataBaseManager>();
  managers.AddChild("PrefabManager").Add<PrefabManager>();
  managers.AddChild("TimeManager").Add<TimeManager>(SntpOptions{.host = config.timeHost, .port = config.timePort});
  BuildOnlineServices(managers, std::make_shared<TestSignInPrompt>(Template("TestSignIn", BuildTestSignInDialog)));
  managers.AddChild("PluginManager").Add<PluginManager>();
  managers.AddChild("NoticeManager").Add<NoticeManager>();
  // Last, because its OnCreate registers with DataManager and other managers, which must be there
  // by then.
  managers.AddChild("Wiring").Add<GameWiring>();
  return app;
}

}  // namespace

void BuildGameScene(const services::ServiceConfig& config) {
  services::ServiceConfig::Current() = config;
  RegisterGameTemplates();
  AppMain& app = BuildManagers(config);

  SceneObject& mainCanvas = AddCanvas(AppMain::TagMainCanvas);
  // The windows go into layers that the hub holds, so the hub has to be built first.
  BuildGameWindows(*BuildHub(mainCanvas));
  BuildTitleScreen(mainCanvas);

  SceneObject& subCanvas = AddCanvas(AppMain::TagSubCanvas);
  app.popupTr = BuildOverlays(subCanvas).popupTr;
  PluginManager::Ins()->adSdk = BuildSampleAds(mainCanvas, subCanvas);
  PluginManager::Ins()->offerwallSdk = BuildSampleOfferwall(subCanvas);
  app.splashLogoAnimation = BuildSplash(subCanvas);
}
