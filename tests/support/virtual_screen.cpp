#include "tests/support/virtual_screen.h"

#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace test {
namespace {

pid_t Spawn(std::vector<std::string> command) {
  std::vector<char*> arguments;
  arguments.reserve(command.size() + 1);
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) {
    throw std::runtime_error("cannot start " + command[0]);
  }
  return pid;
}

}  // namespace

VirtualScreen::VirtualScreen(Vec2 size) {
  // Xvfb picks a free display, and writes its number to the pipe once it is ready.
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
  server = Spawn({"Xvfb", "-displayfd", std::to_string(ends[1]), "-noreset", "-nolisten", "tcp", "-screen", "0",
                  fmt::format("{:.0f}x{:.0f}x24", size.x, size.y)});
  close(ends[1]);
  std::string display = ":";
  for (char digit = 0; read(ends[0], &digit, 1) == 1 && digit != '\n';) display += digit;
  close(ends[0]);
  if (display == ":") throw std::runtime_error("Xvfb did not start");

  if (const char* former = std::getenv("DISPLAY")) formerDisplay = former;
  setenv("DISPLAY", display.c_str(), 1);
}

VirtualScreen::~VirtualScreen() {
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  if (formerDisplay) {
    setenv("DISPLAY", formerDisplay->c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

void VirtualScreen::Click(Vec2 pixel) const {
  waitpid(Spawn({"xdotool", "mousemove", fmt::format("{:.0f}", pixel.x), fmt::format("{:.0f}", pixel.y), "click", "1"}),
          nullptr, 0);
}

}  // namespace test
