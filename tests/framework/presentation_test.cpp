// The parts of the framework that need no game around them.
#include "core/define.h"
#include "engine/audio/audio.h"
#include "engine/ui/image.h"
#include "framework/animation_utility.h"
#include "framework/effects/alert_tween.h"
#include "framework/effects/click_effect.h"
#include "framework/effects/effect_lifetimes.h"
#include "framework/effects/effect_manager.h"
#include "framework/game_ui_component.h"
#include "framework/hub_layout.h"
#include "framework/overlay_layout.h"
#include "framework/sound_manager.h"
#include "framework/transitions/fade_in_out_manager.h"
#include "framework/transitions/transition_component.h"
#include "framework/widgets/button_alpha_fade_effect.h"
#include "framework/widgets/side_panel.h"
#include "tests/support/engine_test.h"

namespace test {
namespace {

using qirn::media::SoundManager;
using qirn::util::AnimationUtility;
using qirn::util::TransitionComponent;
using testing::ElementsAre;
using Overlay = FadeInOutManager::FADE_TYPE;

class Presentation : public EngineTest {
 protected:
  // The overlays have to be in the scene before a test asks for their managers, and the frames let
  // the new components start.
  Presentation() {
    BuildOverlays(Scene::Root().AddChild("Overlays"));
    StepFrames();
  }

  // Loading runs in the background, so the test waits for the callback. Only afterwards does it
  // begin to record the ids of played sounds.
  void LoadSounds() {
    bool isReady = false;
    SoundManager::Init([&] { isReady = true; });
    WaitUntil("the sounds", [&] { return isReady; });
    Audio::OnPlayed().Add(Owner::Engine(), [this](const std::string& id) { played.push_back(id); });
  }

  // The result of the search is dereferenced, so the name has to exist in the scene even when the
  // object is hidden.
  static bool Shows(std::string_view name) { return Scene::Root().Find(name)->IsActiveInScene(); }
  static SceneObject& Box() { return Scene::Root().AddChild("Box", Place::Centered({400, 200})); }

  std::vector<std::string> played;
};

TEST_F(Presentation, ATransitionIsAliveFromItsCoverToTheEndOfItsUncover) {
  TransitionComponent& transition = *TransitionComponent::Ins();
  const ScreenFade& fade = *transition.fadePackTransitionComponent;
  int covered = 0;
  // In this class FadeOut covers the screen and FadeIn uncovers it. The cover returns its
  // duration, here half a second.
  EXPECT_EQ(transition.FadeOut(TransitionComponent::kWhiteFade, 0.5f, [&] { ++covered; }), 0.5f);
  Wait(0.6f);
  EXPECT_EQ(covered, 1);
  EXPECT_EQ(fade.Coverage(), 1);
  // A finished cover still counts as running; only the end of the uncover below clears the flag.
  EXPECT_TRUE(transition.IsFadeRunning());

  transition.FadeIn(TransitionComponent::kBlinds, 0.5f);
  EXPECT_EQ(fade.color, kWhite) << "an uncover keeps the cover's colour";
  EXPECT_EQ(fade.slots[0]->pattern, FadePattern::Blinds);
  Wait(0.6f);
  EXPECT_EQ(fade.Coverage(), 0);
  EXPECT_FALSE(transition.IsFadeRunning());
}

TEST_F(Presentation, ACoverThatCutsAnUncoverOffStaysAlive) {
  TransitionComponent& transition = *TransitionComponent::Ins();
  transition.FadeIn(0, 1);
  // Starts before the uncover has run at all. The wait outlasts both, so an end left over from the
  // uncover would wrongly mark the transition as finished.
  transition.FadeOut(0, 1);
  Wait(1.1f);
  EXPECT_TRUE(transition.IsFadeRunning());
}

TEST_F(Presentation, UnknownPresetsAreTheBlackFadeAndMinusOneKeepsTheLast) {
  TransitionComponent& transition = *TransitionComponent::Ins();
  for (auto [id, pattern] : {std::pair{-1, FadePattern::Iris}, {-3, FadePattern::Plain}, {7, FadePattern::Plain}}) {
    // Iris is set afresh each round. So -1 can prove that it keeps the last preset, and for -3 and
    // 7 the plain pattern is a real change.
    transition.SetTransitionShader(TransitionComponent::kIris, true);
    transition.FadeOut(id, 1);
    EXPECT_EQ(transition.fadePackTransitionComponent->slots[0]->pattern, pattern) << id;
  }
}

TEST_F(Presentation, AFlashClearsItselfWithoutCountingAsATransition) {
  bool isOver = false;
  TransitionComponent::Ins()->Flash([&] { isOver = true; });
  EXPECT_FALSE(TransitionComponent::Ins()->IsFadeRunning());
  WaitUntil("the flash", [&] { return isOver; }, 1);
  EXPECT_EQ(TransitionComponent::Ins()->fadePackTransitionComponent->Coverage(), 0);
}

TEST_F(Presentation, ASecondOverlayReplacesTheFirstButLeavesWithItsSound) {
  LoadSounds();
  FadeInOutManager& overlays = *FadeInOutManager::Ins();
  // With no overlay up there is nothing to remove, so the duration is zero.
  EXPECT_EQ(overlays.PlayFadeOUT(Overlay::CLOCK, nullptr, nullptr), 0);

  int ends = 0;
  overlays.PlayFadeIN(Overlay::CLOCK, nullptr, nullptr);
  // The second overlay starts while the first is still coming in. The call returns its duration,
  // and the extra tenth of a second lets its end handler run before the checks.
  Wait(overlays.PlayFadeIN(Overlay::WAVE, nullptr, [&] { ++ends; }) + 0.1f);
  EXPECT_FALSE(Shows("clock"));
  EXPECT_TRUE(Shows("wave"));
  EXPECT_EQ(ends, 1);

  // NONE still removes whatever overlay is showing, here the wave.
  Wait(overlays.PlayFadeOUT(Overlay::NONE, nullptr, [&] { ++ends; }) + 0.1f);
  EXPECT_FALSE(Shows("wave"));
  EXPECT_EQ(ends, 2);
  // The only sound is the clock's leaving sound, although the wave was the overlay that left;
  // neither of the two covers played one.
  EXPECT_THAT(played, ElementsAre(Define::FADE_OUT_CLOCK_EFM));
}

TEST_F(Presentation, RegainedFocusTakesAnOverlayAwayAndItsEndStillRunsOnce) {
  // Focus is lost once early in the overlay and once late. In both cases the end handler must run
  // exactly once, neither lost nor repeated.
  for (const float secondsIn : {0.3f, 2.0f}) {
    int ends = 0;
    FadeInOutManager::Ins()->PlayFadeIN(Overlay::CLOCK, nullptr, [&] { ++ends; });
    Wait(secondsIn);
    SetFocus(false);
    SetFocus(true);
    Wait(2);
    EXPECT_FALSE(Shows("clock"));
    EXPECT_EQ(ends, 1) << secondsIn;
  }
}

TEST_F(Presentation, MusicRestartsWhenAskedForAgainAndIgnoresUnknownIds) {
  LoadSounds();
  SoundManager::Music_Play(Define::LOBBY_BGM);
  Wait(2);
  // The handle stands for one playback and not for the clip, so asking for the same music again
  // yields a different one.
  const PlayingSound first = Audio::CurrentMusic();
  // Neither an empty id nor an unknown one may disturb the music that is playing.
  SoundManager::Music_Play("");
  SoundManager::Music_Play("bgm_unwritten");
  SoundManager::EFM_Play("efm_unwritten");
  EXPECT_EQ(Audio::CurrentMusic(), first);

  SoundManager::Music_Play(Define::LOBBY_BGM);
  EXPECT_NE(Audio::CurrentMusic(), first);
  Wait(2);
  // Two seconds have been played by now. A changed audio device must start the same music again
  // from the beginning, hence a position below one second.
  Audio::OnConfigurationChanged().Raise(true);
  EXPECT_EQ(Audio::CurrentMusic().AudioId(), Define::LOBBY_BGM);
  EXPECT_LT(Audio::CurrentMusic().Position(), 1);
}

TEST_F(Presentation, ASwappedClipRaisesEachEventOnceAndAMissingOneStillReports) {
  // Takes the place of a screen that receives animation events and counts only the ends.
  struct Listener : Component, qirn::ui::IAnimationComponent {
    void PlayAnimation(const std::string&) override {}
    void PlayEffectSound(const std::string&) override {}
    void OnAnimationEnd() override { ++ends; }
    int ends = 0;
  };
  auto& listener = Box().Add<Listener>();
  auto& animator = listener.Object().AddChild("Stage").Add<Animator>();
  AnimationUtility::GetAnimatorOverrideController(animator);
  // The second call is deliberate: preparing an animator twice must not make its clip report its
  // end twice.
  AnimationUtility::GetAnimatorOverrideController(animator);
  AnimationUtility::LoadClip(animator, listener, "wave_in", [&] { animator.SetTrigger(Animator::kSlotTrigger); });
  Wait(2);
  EXPECT_EQ(listener.ends, 1);

  bool hasReported = false;
  // Callers wait for this callback, so it has to come even when there is no such clip. The slot is
  // then empty and does not keep the previous clip.
  AnimationUtility::LoadClip(animator, listener, "unwritten", [&] { hasReported = true; });
  StepFrames(3);
  EXPECT_TRUE(hasReported);
  EXPECT_FALSE(animator.SlotClip());
}

TEST_F(Presentation, TapBurstsAreSpacedOutAndGoAway) {
  EffectManager& effects = *EffectManager::Ins();
  // Shortens the gap required between two bursts to 0.2 seconds. The wait after it makes sure that
  // the first tap is not refused.
  effects.defaultTime = 0.2f;
  Wait(0.3f);
  TapAt({300, 700});
  // Comes too soon after the first tap and is dropped; the x of 300 below confirms that the
  // surviving burst is the first.
  TapAt({600, 700});
  ASSERT_EQ(effects.targetRectTr->Children().size(), 1u);
  EXPECT_NEAR(effects.targetRectTr->Children()[0]->ScreenPosition().x, 300, 2);
  Wait(0.2f);
  TapAt({600, 700});
  EXPECT_EQ(effects.targetRectTr->Children().size(), 2u);
  Wait(1);
  EXPECT_TRUE(effects.targetRectTr->Children().empty());
}

TEST_F(Presentation, EveryKindOfShortLivedEffectEndsAtEachSpawn) {
  const std::vector<std::function<void(SceneObject&)>> lifetimes{
      [](SceneObject& object) { object.Add<SelfDespawn>(); },
      [](SceneObject& object) { object.Add<SelfDisActive>(); },
      [](SceneObject& object) { object.Add<SelfRelase>(); },
      [](SceneObject& object) {
        auto& despawn = object.Add<ParticleSelfDespawn>();
        despawn.particle = object.Add<Animator>();
        // The inner assignment names the state, and the same name then registers a clip one second
        // long.
        despawn.particle->AddState(despawn.state = "Burst", AnimationClip::Parse("length 1", "burst"));
      },
      [](SceneObject& object) {
        auto& speck = object.Add<ClickEffect>();
        speck.sprite = object.Add<Image>(kWhite);
        speck.colors = {kWhite};
      },
  };
  for (const auto& addLifetime : lifetimes) {
    const Template effect("Effect", [&](SceneObject& parent) -> SceneObject& {
      SceneObject& object = parent.AddChild("Effect");
      addLifetime(object);
      return object;
    });
    // The second spawn may get the pooled object back, so each effect has to start its timer anew
    // instead of staying visible for ever or ending at once.
    for (int spawn = 0; spawn < 2; ++spawn) {
      const Ref<SceneObject> object = Pool::Spawn(effect, Scene::Root());
      Wait(0.5f);
      EXPECT_TRUE(object->IsActive());
      // Some effects may destroy their object and others only switch it off, so both count as the
      // end.
      WaitUntil("the effect's end", [&] { return !object || !object->IsActive(); }, 6);
    }
  }
}

TEST_F(Presentation, PulsesLeaveNoTraceWhenHiddenHalfway) {
  SceneObject& box = Box();
  auto& button = box.Add<Button>();
  button.targetGraphic = box.Add<Image>(kGray);
  box.Add<ButtonAlphaFadeEffect>().m_Button = button;
  Wait(1.3f);
  EXPECT_NEAR(button.targetGraphic->GetColor().a, 0.5f, 0.1f);
  // Hidden at about half alpha, the button has to get its full colour back, or it would reappear
  // faded.
  box.SetActive(false);
  Wait(1);
  EXPECT_EQ(button.targetGraphic->GetColor(), kGray);

  SceneObject& badge = Box().Add<AlertTween>().Object();
  Wait(0.08f);
  EXPECT_NE(badge.Scale().x, 1);
  // Interrupts the pulse while the scale is off 1. If the new pulse took that scale as its resting
  // size, the badge would not return to 1.
  badge.SetActive(false);
  badge.SetActive(true);
  Wait(1);
  EXPECT_NEAR(badge.Scale().x, 1, 0.001f);
}

TEST_F(Presentation, ASidePanelOpenedWhileItLeavesStaysOpen) {
  SceneObject& panel = Box();
  side_panel::SlideOut(panel);
  Wait(0.2f);
  // Opens the panel in the middle of its way out, so it starts again from x 500. The end of the
  // cancelled slide must not switch the panel off later.
  side_panel::Open(panel);
  EXPECT_EQ(panel.AnchoredPosition().x, 500);
  Wait(0.6f);
  EXPECT_TRUE(panel.IsActive());
  EXPECT_EQ(panel.AnchoredPosition().x, 0);
  side_panel::SlideOut(panel);
  Wait(0.6f);
  EXPECT_FALSE(panel.IsActive());
}

TEST_F(Presentation, SafeAreaPanelsClearTheNotchAndTheBanner) {
  engine->SetSafeAreaInsets({.top = 120, .bottom = 40});
  const auto hub = BuildHub(Scene::Root());
  SceneObject& panel = AddSafeArea(*hub->pageParent);
  hub->SetActive(true);
  // The screen is 1920 high: less the 120 of the notch that makes 1800 at the top, and the bottom
  // edge is at 40. A banner of 100 then lifts it to 140.
  EXPECT_NEAR(panel.ScreenRect().max.y, 1800, 0.1f);
  EXPECT_NEAR(panel.ScreenRect().min.y, 40, 0.1f);
  hub->UpdateSafeAreaController(100);
  EXPECT_NEAR(panel.ScreenRect().min.y, 140, 0.1f);
}

TEST_F(Presentation, TheHubSizesPicturesToTheScreen) {
  using Hub = qirn::ui::GameUIComponent;
  struct Case {
    void (Hub::*size)(Ref<Image>);
    Vec2 screen;
    Vec2 expected;  // for a square picture
  };
  const auto hub = BuildHub(Scene::Root());
  Image& image = Box().Add<Image>(Sprite::Rounded(20));
  // A letterboxed square takes the width on the narrow screen, 1080, and the height on the wider
  // one, 1920. SetWidthSize fills 1080 by 900 and gives up the square shape.
  for (const Case& each : {Case{&Hub::SetSize, {1080, 1920}, {1920, 1920}},
                           {&Hub::SetSize, {1080, 900}, {1110, 1140}},
                           {&Hub::SetLetterBoxSize, {1080, 1920}, {1080, 1080}},
                           {&Hub::SetLetterBoxSize, {1440, 1920}, {1920, 1920}},
                           {&Hub::SetWidthSize, {1080, 900}, {1080, 900}}}) {
    // The hub's own size stands for the screen here, so one run can try several shapes.
    hub->Object().SetPlace(Place::Centered(each.screen));
    (*hub.*each.size)(image);
    EXPECT_EQ(image.Object().Size(), each.expected) << each.expected.x << " x " << each.expected.y;
  }
}

TEST_F(Presentation, TabsSlideOnlyWhileTheHubTakesInput) {
  const auto hub = BuildHub(Scene::Root());
  SceneObject& tab = Box();
  int ends = 0;
  // The cases build on each other. With input off the tab stays put and no handler runs; then -1
  // moves it out by its width of 400 and hides it, and 1 brings it back. That makes two ends for
  // three calls.
  for (auto [interactable, direction, isShown] : {std::tuple{false, -1, true}, {true, -1, false}, {true, 1, true}}) {
    hub->interactable = interactable;
    hub->SwitchTab(tab, direction, [&] { ++ends; });
    Wait(0.5f);
    EXPECT_EQ(tab.IsActive(), isShown);
    EXPECT_EQ(tab.AnchoredPosition().x, isShown ? 0 : -400);
  }
  EXPECT_EQ(ends, 2);
}

}  // namespace
}  // namespace test
