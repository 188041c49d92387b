// An Xvfb server that DISPLAY points at for as long as the object exists, with a real mouse.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "engine/graphics/geometry.h"

namespace test {

class VirtualScreen {
 public:
  // A window of the screen's size covers it exactly. Throws when Xvfb does not start.
  explicit VirtualScreen(Vec2 size);
  ~VirtualScreen();
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  void Click(Vec2 pixel) const;

 private:
  pid_t server = 0;
  std::optional<std::string> formerDisplay;
};

}  // namespace test
