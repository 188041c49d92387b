/*
 * Starts the engine on a virtual screen and sends it one click through that screen instead of
 * calling the button's handler directly, so the whole path from screen input to handler is under
 * test.
 */
#include <gmock/gmock.h>

#include "engine/engine.h"
#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/support/log_capture.h"
#include "tests/support/virtual_screen.h"

namespace {

TEST(Window, ARealClickReachesAButton) {
  constexpr float kGiveUpSeconds = 60;
  test::LogCapture log;
  const test::VirtualScreen screen({1280, 1280});
  Engine engine({});
  auto& button = Scene::Root().AddChild("Button", Place::Centered({400, 200})).Add<Image>(kGray).Object().Add<Button>();
  int clicks = 0;
  button.onClick.Add(button, [&] {
    ++clicks;
    engine.Quit();
  });
  // The window opens in the middle of the screen.
  tween::DelayedCall(button, 0.1f, [&] { screen.Click({640, 640}); });
  // Quits the loop if the click gets lost, so the test fails on its count.
  tween::DelayedCall(button, kGiveUpSeconds, [&] { engine.Quit(); });
  engine.Run();

  EXPECT_EQ(clicks, 1);
  EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
}

}  // namespace
