// A fixture with a headless engine on a manual clock and the test calendar. The test fails on any logged error that it
// did not take.
#pragma once

#include <gmock/gmock.h>

#include <optional>

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "tests/support/driver.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_calendar.h"

namespace test {

class EngineTest : public testing::Test {
 protected:
  EngineTest() { Restart(); }
  ~EngineTest() override {
    engine.reset();
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
  }

  // A new engine on the same data folder, as after the application was started again.
  void Restart() {
    engine.reset();
    engine.emplace(EngineOptions{.display = {.headless = true},
                                 .dataFolder = folder / "data",
                                 .manualClock = true,
                                 .calendarStart = calendar::UnixNow(),
                                 .seed = 1,
                                 .language = "en"});
  }

  void ExpectError(std::string_view text) { EXPECT_FALSE(log.TakeErrors(text).empty()) << "no error with: " << text; }

  TempDir folder;
  LogCapture log;
  std::optional<Engine> engine;
};

}  // namespace test
