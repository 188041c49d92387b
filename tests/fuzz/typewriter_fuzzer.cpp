// Any line is typed to its end, one step at a time, and the steps of a valid line never cut a character in two.
#include <cstdint>
#include <cstdlib>

#include "data/tables/utf8_repair.h"
#include "story/vn/typewriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  Typewriter typewriter;
  typewriter.SplitText(line);
  if (typewriter.Steps().size() > size) std::abort();

  const bool isValid = RepairUtf8(line) == line;
  for (const std::string& step : typewriter.Steps()) {
    if (!typewriter.Advance(1) || (isValid && RepairUtf8(step) != step)) std::abort();
  }
  if (!typewriter.IsDone()) std::abort();
  return 0;
}
