// An Xvfb server that DISPLAY points at for as long as the object exists, with a real mouse.
#pragma once

#include <optional>
#include <string>

#include "engine/graphics/geometry.h"
#include "tests/support/child_process.h"

namespace test {

class VirtualScreen {
 public:
  // Throws when Xvfb does not start.
  explicit VirtualScreen(Vec2 size);
  ~VirtualScreen();

  void Click(Vec2 pixel) const;

 private:
  ChildProcess server;
  std::optional<std::string> formerDisplay;
};

}  // namespace test
