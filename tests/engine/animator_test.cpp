/*
 * Plays clips written as text on an animator and checks what they do to the scene. A clip goes
 * into the slot, the trigger starts it, and stepping the engine by chosen times moves layers,
 * children and events along. The tests also cover how a clip ends, and what the parser does with
 * bad lines or an absent clip.
 */
#include "engine/motion/animator.h"

#include "engine/graphics/sprite_lookup.h"
#include "engine/ui/image.h"
#include "tests/support/engine_test.h"

namespace {

using testing::ElementsAre;

class Animators : public test::EngineTest {
 protected:
  // The members below are built before this body runs, so the lookup and the handler can use them.
  Animators() {
    SetSpriteLookup([this](std::string_view name) { return name == "small" ? small : large; });
    animator.MakeOverride();
    animator.onEvent.Add(animator,
                         [this](const AnimationEvent& event) { events.push_back(event.name + event.argument); });
  }

  void Play(std::string_view text) {
    animator.SetSlotClip(AnimationClip::Parse(text, "test.clip"));
    animator.SetTrigger(Animator::kSlotTrigger);
  }

  Sprite small = Sprite::Rounded(4);
  Sprite large = Sprite::Rounded(20);
  SceneObject& object = Scene::Root().AddChild("Stage");
  Animator& animator = object.Add<Animator>();
  std::vector<std::string> events;
};

TEST_F(Animators, DriveLayersAndChildrenThenPutEverythingBack) {
  SceneObject& child = object.AddChild("Child", Place::Centered({10, 10}, {5, 6}));
  Play(R"(length 1
          layer glow small  # a comment
          glow alpha 0:0 1:1
          glow sprite 0:small 0.5:large
          Child x 0.5:100 1:200 ease=InQuad
          . rotation 0:0 1:90)");
  // The clip is posed at time 0 without a step: x already shows its first key, 100, though that
  // key lies at 0.5, and y stays 6 because no track drives it.
  const Ref<Image> glow = object.Find("glow")->Get<Image>();
  EXPECT_EQ(glow->GetColor().a, 0);
  EXPECT_EQ(glow->GetSprite(), small);
  EXPECT_EQ(child.AnchoredPosition(), Vec2(100, 6));

  engine->Step(0.75f);
  EXPECT_FLOAT_EQ(glow->GetColor().a, 0.75f);
  EXPECT_EQ(glow->GetSprite(), large);
  // At 0.75 x is half way between its keys; InQuad turns 0.5 into 0.25, so x is 100 + 0.25 * 100 =
  // 125.
  EXPECT_FLOAT_EQ(child.AnchoredPosition().x, 125);
  engine->Step(0.75f);
  EXPECT_EQ(object.Rotation(), 90);
  EXPECT_FALSE(animator.IsPlaying());

  // Taking the clip out removes the layer it made and restores the values it drove, which it had
  // held since its end.
  animator.SetSlotClip(nullptr);
  engine->Step();
  EXPECT_FALSE(glow);
  EXPECT_EQ(child.AnchoredPosition(), Vec2(5, 6));
  EXPECT_EQ(object.Rotation(), 0);
}

TEST_F(Animators, RaiseEachEventOncePerLap) {
  Play("length 1\nloop\nevent 1 End\nevent 0 Sound 1");
  // Six steps reach 1.8 s: Sound at 0, End at 1, then Sound as the second lap starts. The order is
  // by time, not by line.
  for (int i = 0; i < 6; ++i) engine->Step(0.3f);
  EXPECT_THAT(events, ElementsAre("Sound1", "End", "Sound1"));
}

TEST_F(Animators, LetAHandlerEndTheClip) {
  const Action endings[] = {[&] { animator.SetSlotClip(nullptr); }, [&] { object.SetActive(false); }};
  for (const Action& end : endings) {
    // The listener lasts for one round, so the first ending does not run again in the second.
    const Tracked listener;
    animator.onEvent.Add(listener, [&](const AnimationEvent&) { end(); });
    Play("layer glow small\nevent 0.1 First\nevent 0.2 Second");
    // One step spans both events, so the second has to be dropped once the handler of the first
    // has ended the clip.
    engine->Step(0.3f);
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("First"));
    EXPECT_TRUE(object.Children().empty());
  }
}

TEST_F(Animators, NameAndSkipMalformedLines) {
  for (const char* line :
       {"length soon", ". x 1:0 0:1", ". glow 0:1", ". x 0:nan", ". x 0:1 ease=Odd", "event 1", "layer a"}) {
    // The leading newline makes the bad line the second one, as the error must say; the good line
    // after it still gives its track.
    EXPECT_EQ(AnimationClip::Parse(fmt::format("\n{}\n. y 0:1", line), "bad.clip")->tracks.size(), 1u) << line;
    ExpectError("bad.clip:2: ");
  }
}

TEST_F(Animators, GiveNoneForAnAbsentClip) {
  // The outer optional tells a callback that gave a null clip from one that was not called, where
  // value() would throw.
  std::optional<AnimationClip::Ptr> loaded;
  AnimationClip::LoadAsync("absent", animator, [&](AnimationClip::Ptr clip) { loaded = clip; });
  engine->Step();
  EXPECT_EQ(loaded.value(), nullptr);
}

}  // namespace
