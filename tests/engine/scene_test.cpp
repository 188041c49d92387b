/*
 * Checks when scene objects come to life, how they are laid out and reused, and how they go.
 * Components write their calls into a list, and the tests step frames by hand to tell calls made
 * at once from those that wait for a frame. Destroy takes full effect in a later step, so objects
 * can ask for it inside their own callbacks, and a Ref turns false once its target is gone.
 */
#include "engine/motion/tween.h"
#include "engine/scene/local.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "tests/support/engine_test.h"

namespace {

using testing::ElementsAre;
using SceneTest = test::EngineTest;
using Calls = std::vector<std::string>;

// Holds a reference to the test's list, which must outlive the component: one test destroys its
// recorder, and the other restarts the engine, before the list goes.
struct Recorder : Component {
  explicit Recorder(Calls& calls) : calls(calls) {}
  void OnCreate() override { calls.emplace_back("create"); }
  void OnEnable() override { calls.emplace_back("enable"); }
  void OnFirstFrame() override { calls.emplace_back("first"); }
  void OnUpdate() override { calls.emplace_back("update"); }
  void OnLateUpdate() override { calls.emplace_back("late"); }
  void OnDisable() override { calls.emplace_back("disable"); }
  void OnDestroy() override { calls.emplace_back("destroy"); }
  void OnApplicationFocus(bool hasFocus) override { calls.emplace_back(hasFocus ? "focus" : "blur"); }
  void OnApplicationQuit() override { calls.emplace_back("quit"); }
  Calls& calls;
};

TEST_F(SceneTest, AComponentLivesThroughItsCallsInOrder) {
  Calls calls;
  SceneObject& parent = Scene::Root().AddChild("Parent");
  parent.SetActive(false);
  // Under an inactive parent nothing is called, not even create.
  const Ref<Recorder> recorder = parent.AddChild("Child").Add<Recorder>(calls);
  test::StepFrames();
  EXPECT_THAT(calls, ElementsAre());

  parent.SetActive(true);
  // The exchange empties the list, so the next check sees only newer calls. Create and enable run
  // inside SetActive, while the first-frame call waits for a frame.
  EXPECT_THAT(std::exchange(calls, {}), ElementsAre("create", "enable"));
  test::SetFocus(false);
  EXPECT_THAT(std::exchange(calls, {}), ElementsAre("blur", "first", "update", "late"));

  parent.SetActive(false);
  test::StepFrames();
  // Coming back calls enable alone, with no second create or first.
  parent.SetActive(true);
  // The child stays whole for one more frame: it still gets update and late, and only then disable
  // and destroy.
  parent.Destroy();
  EXPECT_TRUE(recorder);
  test::StepFrames();
  EXPECT_THAT(calls, ElementsAre("disable", "enable", "update", "late", "disable", "destroy"));
  EXPECT_FALSE(recorder);
}

TEST_F(SceneTest, QuittingIsAnnouncedOnceAndNoStateOutlivesTheEngine) {
  struct Counter {
    int value = 0;
  };
  Calls calls;
  Scene::Root().AddChild("Object").Add<Recorder>(calls);
  Local<Counter>().value = 7;
  engine->Inject({.type = InputEvent::Type::Quit});
  test::StepFrames(3);
  // Three frames were stepped but one was played: quit follows its late update, and after that no
  // more calls come.
  EXPECT_THAT(calls, ElementsAre("create", "enable", "first", "update", "late", "quit"));

  Restart();
  EXPECT_EQ(Local<Counter>().value, 0);
  EXPECT_TRUE(Scene::Root().Children().empty());
}

TEST_F(SceneTest, RectanglesFollowTheirAnchorsWhenTheWindowChangesShape) {
  SceneObject& bar = Scene::Root().AddChild("Bar", Place::TopStrip(100, {.left = 40, .right = 20, .top = 10}));
  SceneObject& corner = bar.AddChild("Corner", Place::At(Anchor::BottomRight, {-5, 5}, {50, 30}));
  // The canvas is at least 1080 x 1920. A window of 450 x 1050 is scaled by 450 / 1080, which
  // makes the height 2520. At 720 x 960 the height decides and the width grows to 1440, where it
  // stays for the still wider last window.
  const struct {
    Vec2 window;
    Vec2 canvas;
  } shapes[] = {
      {{540, 960}, {1080, 1920}}, {{450, 1050}, {1080, 2520}}, {{720, 960}, {1440, 1920}}, {{1920, 960}, {1440, 1920}}};
  for (const auto& [window, canvas] : shapes) {
    engine->GetDisplay().Resize(window);
    test::StepFrames();
    EXPECT_LT((engine->CanvasSize() - canvas).Length(), 0.01f);
    // The bar ends 20 from the canvas's right edge and 10 + 100 below its top. From that corner,
    // the offset and the width of 50 give 20 + 5 + 50 = 75 across and 110 - 5 = 105 down.
    EXPECT_LT((corner.ScreenRect().min - (canvas - Vec2{75, 105})).Length(), 0.01f);
  }

  const Vec2 before = corner.ScreenPosition();
  SceneObject& turned = Scene::Root().AddChild("Turned", Place::Centered({10, 10}));
  turned.SetRotation(30);
  turned.SetScale(2);
  // The flag keeps the place on screen, so the local position has to be worked back through the
  // new parent's turn and doubled scale.
  corner.SetParent(turned, true);
  EXPECT_LT((corner.ScreenPosition() - before).Length(), 0.01f);
}

TEST_F(SceneTest, ThePoolHandsBackARecycledInstanceAsItWasBuilt) {
  Template::Register("Prefabs/Spark", [](SceneObject& parent) -> SceneObject& {
    return parent.AddChild("Spark", Place::Centered({10, 10}));
  });
  const Template spark = Template::Load("Prefabs/Spark");
  SceneObject& first = Pool::Spawn(spark, Scene::Root());
  first.SetScale(3);
  // The first instance is still in use, so a second one has to be built.
  EXPECT_NE(&Pool::Spawn(spark, Scene::Root()), &first);

  Pool::Recycle(first);
  EXPECT_FALSE(first.IsActive());
  // The same object comes back by address, with the scale of 3 undone.
  EXPECT_EQ(&Pool::Spawn(spark, Scene::Root()), &first);
  EXPECT_TRUE(first.IsActiveInScene());
  EXPECT_EQ(first.Scale(), (Vec2{1, 1}));
}

Routine DestroyThenCount(Ref<Component> host, int* count) {
  co_await NextFrame();
  // The routine is running while it destroys its host, so it goes on to its next wait and is not
  // resumed after it. The count therefore ends at 1.
  host->Object().Destroy();
  for (;;) {
    ++*count;
    co_await NextFrame();
  }
}

TEST_F(SceneTest, ObjectsCanBeDestroyedFromTheirOwnTweensRoutinesAndClicks) {
  int steps = 0;
  const Ref<Component> host = Scene::Root().AddChild("Routine").Add<Component>();
  host->StartRoutine(DestroyThenCount(host, &steps));

  int lateCalls = 0;
  const Ref<SceneObject> moving = Scene::Root().AddChild("Tween");
  // The sequence destroys its own target halfway, so the parts after that callback never run.
  tween::MakeSequence(moving)
      .Append(tween::Scale(*moving, 2, 0.1f))
      .AppendCallback([moving] { moving->Destroy(); })
      .Append(tween::Scale(*moving, 1, 0.1f))
      .AppendCallback([&] { ++lateCalls; });
  // The callback belongs to the engine, but the tween ends with its target and does not complete.
  tween::Rotate(*moving, 90, 1).OnComplete(Owner::Engine(), [&] { ++lateCalls; });

  const Ref<Button> button = Scene::Root().AddChild("Button").Add<Button>();
  // The listener destroys the button whose event is calling it, and holds its own Ref to reach it.
  button->onClick.Add(button, [button] { button->Object().Destroy(); });
  test::Tap("Button");
  test::Wait(2);

  EXPECT_FALSE(host || moving || button);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(lateCalls, 0);
}

TEST_F(SceneTest, AnEventSkipsRemovedListenersAndSurvivesAFailingOne) {
  Event<int> event;
  auto gone = std::make_unique<Tracked>();
  const Tracked removed;
  Calls calls;
  // While the event is being raised, this listener destroys the owner of one later listener,
  // removes another and then throws on an empty Ref. Neither of the two is called, the last
  // listener still gets 4, and the error does not leave Raise.
  event.Add(Owner::Engine(), [&](int) {
    gone.reset();
    event.Remove(removed);
    Ref<SceneObject>()->Destroy();
  });
  event.Add(*gone, [&](int) { calls.emplace_back("gone"); });
  event.Add(removed, [&](int) { calls.emplace_back("removed"); });
  event.Add(Owner::Engine(), [&](int value) { calls.push_back(std::to_string(value)); });
  event.Raise(4);
  EXPECT_THAT(calls, ElementsAre("4"));
  ExpectError("SceneObject is none");
}

}  // namespace
