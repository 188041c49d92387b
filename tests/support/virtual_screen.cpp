/*
 * Starts Xvfb as a child process, points DISPLAY at it, and restores the former state on
 * destruction.
 */
#include "tests/support/virtual_screen.h"

#include <fmt/core.h>

#include <cstdlib>
#include <stdexcept>

namespace test {

// Xvfb picks a free display, and prints its number once it is ready.
VirtualScreen::VirtualScreen(Vec2 size)
    : server({"Xvfb", "-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0",
              fmt::format("{:.0f}x{:.0f}x24", size.x, size.y)}) {
  const std::optional<std::string> number = server.ReadLine();
  if (!number) throw std::runtime_error("Xvfb did not start");
  // Copied, because the pointer from getenv may not survive the setenv below.
  if (const char* former = std::getenv("DISPLAY")) formerDisplay = former;
  setenv("DISPLAY", (":" + *number).c_str(), 1);
}

VirtualScreen::~VirtualScreen() {
  if (formerDisplay) {
    setenv("DISPLAY", formerDisplay->c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

// xdotool finds the screen through DISPLAY, and the wait keeps this from returning before the
// click is sent.
void VirtualScreen::Click(Vec2 pixel) const {
  ChildProcess({"xdotool", "mousemove", fmt::format("{:.0f}", pixel.x), fmt::format("{:.0f}", pixel.y), "click", "1"})
      .Wait();
}

}  // namespace test
