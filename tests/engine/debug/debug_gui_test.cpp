/*
 * Runs a small immediate-mode panel inside the engine and checks how it shares input with the
 * scene. The panel describes its controls anew in OnGui and records what they return, while the
 * tests tap, type and scroll at fixed points and then read the panel's fields. Frames have to pass
 * after a change before input meets the new controls.
 */
#include "engine/debug/debug_gui.h"

#include "engine/ui/input.h"
#include "tests/support/engine_test.h"

namespace {

struct Panel : DebugGuiComponent {
  std::vector<int> clicks;
  std::string name;
  Vec2 scroll;

  void OnGui(DebugGui& gui) override {
    gui.Label({100, 0, 200, 100}, "Title");
    // The value -1 cannot be mistaken for a row, as rows count from 0.
    if (gui.Button({100, 100, 200, 100}, "Play")) clicks.push_back(-1);
    gui.TextField({100, 300, 400, 80}, name);
    gui.ScrollView({100, 500, 400, 200}, scroll, {400, 1000}, [&] {
      for (int row = 0; row < 10; ++row) {
        if (gui.Button({0, 100.0f * static_cast<float>(row), 400, 100}, "")) clicks.push_back(row);
      }
    });
  }
};

class DebugGuiTest : public test::EngineTest {
 protected:
  DebugGuiTest() { test::StepFrames(3); }
  // Panel rectangles are measured down from the top, input points up from the bottom of a layout
  // 1920 high.
  static Vec2 FromTop(float x, float y) { return {x, 1920 - y}; }

  Panel& panel = Scene::Root().AddChild("Panel").Add<Panel>();
};

TEST_F(DebugGuiTest, TakesOnlyThePressesOnItsControls) {
  SceneObject& behind = Scene::Root().AddChild("Scene");
  behind.Add<InputBlocker>();
  test::StepFrames();
  test::TapAt(FromTop(200, 150));
  EXPECT_THAT(panel.clicks, testing::ElementsAre(-1));
  // The label takes no press, and 750 lies below the scroll view, which ends at 700; the row that
  // reaches there is cut off and must not catch it.
  EXPECT_EQ(Input::HitTest(FromTop(200, 50)).Get(), &behind);
  EXPECT_EQ(Input::HitTest(FromTop(200, 750)).Get(), &behind);

  panel.SetActive(false);
  test::StepFrames();
  EXPECT_EQ(Input::HitTest(FromTop(200, 150)).Get(), &behind);
}

TEST_F(DebugGuiTest, TypesAndScrolls) {
  test::TapAt(FromTop(200, 340));
  test::Type("Ação!");
  test::PressKey(Key::Backspace);
  EXPECT_EQ(panel.name, "Ação");

  panel.scroll.y = 300;
  test::StepFrames(2);
  // The point is 150 below the top of the view, so with a scroll of 300 it meets content at 450,
  // which is row 4.
  test::TapAt(FromTop(200, 650));
  EXPECT_THAT(panel.clicks, testing::ElementsAre(4));
  test::TurnWheel(FromTop(200, 650), -1);
  test::StepFrames();
  EXPECT_GT(panel.scroll.y, 300);
}

}  // namespace
