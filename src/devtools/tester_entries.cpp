/*
 * Puts one component from testers.h on the dev stage for each entry and hands it what it works on:
 * a gradient image, a canvas group or a sample clip. The fade and video testers draw their own
 * debug buttons, while the gradient and canvas ones are driven by stage actions tied to their
 * methods.
 */
#include "devtools/dev_entries.h"
#include "devtools/testers.h"
#include "framework/theme/theme.h"

namespace {

constexpr const char* kSampleVideo = "SampleVideo_360x240_1mb";

void ShowFadeTester(DevStage& stage) {
  stage.Object().AddChild("Ground").Add<Image>(theme::kDeepSea);
  stage.Object().Add<FadeInoutAniTest>();
  // The overlay manager is reached through Ins() and is not part of the stage, so it is
  // initialized again on leaving instead of staying in whatever fade was last played.
  stage.onLeave.Add(stage, [] { FadeInOutManager::Ins()->Initialize(); });
}

void ShowGradientTester(DevStage& stage) {
  auto& tester = stage.Object().Add<EffectTest>();
  tester.uIGradient = theme::Scrim(*stage.area, "Gradient", Place::Fill(), theme::kLantern, theme::kDeepSea);
  stage.AddAction("Sweep to -1", Tie(&tester, &EffectTest::OffSet, -1));
  stage.AddAction("Sweep to 1", Tie(&tester, &EffectTest::OffSet, 1));
}

void ShowCanvasTester(DevStage& stage) {
  auto& tester = stage.Object().Add<TestSceneManager>();
  tester.canvasGroup = theme::AtlasPicture(*stage.area, "Picture", "lobby_room", Place::Fill(), SpriteFit::Cover)
                           ->Object()
                           .Add<CanvasGroup>();
  stage.AddAction("Fade in, then hide", Tie(&tester, &TestSceneManager::BtnClick));
}

void ShowVideoTester(DevStage& stage) {
  stage.Object().AddChild("Ground").Add<Image>(theme::kDeepSea);
  SceneObject& screen =
      theme::Panel(stage.Object(), "Screen", Place::Centered({960, 640}), {.color = kBlack, .radius = 1});
  const Ref<Image> picture = theme::Picture(screen, "Video", Place::Fill());
  auto& player = screen.Add<VideoPlayer>();
  // No clip is prepared yet, so the picture is fetched when playback starts.
  player.onStarted.Add(picture, [picture, &player] { picture->SetSprite(player.Picture()); });
  // The player must be on this object before MovieManager::OnCreate runs, which looks for it there
  // when m_videoPlayer is not assigned.
  auto& tester = screen.Add<qirn::media::MovieManager>();
  tester.clips = {VideoClip::Resource(std::string("Mp4/") + kSampleVideo)};
  tester.mp4_names = {kSampleVideo};
}

}  // namespace

DevSection TesterEntries() {
  return {"Testers",
          {{"Fade overlays", ShowFadeTester},
           {"Gradient sweep", ShowGradientTester},
           {"Canvas fade", ShowCanvasTester},
           {"Video", ShowVideoTester}}};
}
