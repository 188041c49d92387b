// A fixture with the whole game, headless, against a real backend. Set `game.options` if needed, then `Launch()`. The
// test fails on any logged error that it did not take.
#pragma once

#include <gmock/gmock.h>

#include "tests/support/game/headless_game.h"
#include "tests/support/game/story_driver.h"
#include "tests/support/log_capture.h"

namespace test {

class GameTest : public testing::Test {
 protected:
  ~GameTest() override {
    game.Kill();
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
  }

  // Starts the application and taps through into the game screen.
  void Launch() {
    game.Start();
    Boot();
  }

  void ExpectError(std::string_view text) { EXPECT_FALSE(log.TakeErrors(text).empty()) << "no error with: " << text; }

  LogCapture log;
  HeadlessGame game;
};

}  // namespace test
