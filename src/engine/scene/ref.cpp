/*
 * Names the type in the error for an empty `Ref`, and supplies the owner that stands for the
 * engine.
 */
#include "engine/scene/ref.h"

#include <fmt/core.h>

#include <stdexcept>
#include <string_view>

#include "engine/engine.h"

inline namespace engine {

void ThrowNone(const char* accessor) {
  // The accessor's name ends in "[T = the type]".
  std::string_view type = accessor;
  if (const size_t start = type.find("T = "); start != std::string_view::npos) {
    // "[T = Door]" becomes "Door]" here and "Door" on the next line.
    type = type.substr(start + 4);
    type = type.substr(0, type.find(']'));
  }
  throw std::logic_error(fmt::format("a reference to {} is none", type));
}

Owner Owner::Engine() { return Engine::Current(); }

}  // namespace engine
