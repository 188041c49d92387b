// Another program, whose standard output can be read line by line. It is ended when the object goes.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace test {

class ChildProcess {
 public:
  // Throws when the program cannot be started.
  explicit ChildProcess(std::vector<std::string> command);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Waits for a whole line; none at the end of the output.
  std::optional<std::string> ReadLine() const;
  void Signal(int signal) const;
  // The exit code, or 128 plus the signal that ended it.
  int Wait();

 private:
  pid_t pid = 0;
  int output = -1;
};

}  // namespace test
