/*
 * Swaps in a log sink for the object's lifetime and gathers its lines under a mutex, since the
 * sink and the reading methods may run on different threads.
 */
#include "tests/support/log_capture.h"

#include <cstdlib>

namespace test {

LogCapture::LogCapture() {
  previous = SetLogSink([this, echo = std::getenv("QUORINEL_LOG") != nullptr](LogLevel level, std::string_view line) {
    if (echo) fmt::print(stderr, "{}\n", line);
    const std::lock_guard lock(mutex);
    everything.append(line).push_back('\n');
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
}

// The sink holds `this`, so the former one must be back before the members go.
LogCapture::~LogCapture() { SetLogSink(std::move(previous)); }

std::vector<std::string> LogCapture::TakeErrors(std::string_view text) {
  const std::lock_guard lock(mutex);
  std::vector<std::string> taken;
  // The predicate also copies out each match, so one pass both collects and removes.
  std::erase_if(errors, [&](const std::string& error) {
    const bool matches = error.find(text) != std::string::npos;
    if (matches) taken.push_back(error);
    return matches;
  });
  return taken;
}

bool LogCapture::Contains(std::string_view text) {
  const std::lock_guard lock(mutex);
  return everything.find(text) != std::string::npos;
}

}  // namespace test
