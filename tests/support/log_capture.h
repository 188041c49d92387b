// Collects the errors logged while it exists. The whole log is echoed when QUORINEL_LOG is set in the environment.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/os/log.h"

namespace test {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();

  // Removes and returns the errors that contain `text`; all of them for an empty one.
  std::vector<std::string> TakeErrors(std::string_view text = {});
  // Whether any line, of any level, contained `text`.
  bool Contains(std::string_view text);

 private:
  std::mutex mutex;
  std::vector<std::string> errors;
  std::string everything;
  LogSink previous;
};

}  // namespace test
