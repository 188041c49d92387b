/*
 * Starts a program with its standard output tied to a pipe, reads that pipe a line at a time, and
 * reaps the program in Wait or, failing that, in the destructor.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <utility>

namespace test {

ChildProcess::ChildProcess(std::vector<std::string> command) {
  std::vector<char*> arguments;
  arguments.reserve(command.size() + 1);
  for (std::string& word : command) arguments.push_back(word.data());
  // The argument array has to end in a null pointer.
  arguments.push_back(nullptr);

  // Close-on-exec keeps both pipe ends out of the new program; the copy made by dup2 does not
  // inherit the flag.
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  const int error = posix_spawnp(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this write end stayed open here, ReadLine would never see the end of the output.
  close(ends[1]);
  output = ends[0];
  if (error == 0) return;
  close(output);
  throw std::runtime_error("cannot start " + command[0]);
}

ChildProcess::~ChildProcess() {
  if (pid != 0) {
    Signal(SIGTERM);
    Wait();
  }
  close(output);
}

std::optional<std::string> ChildProcess::ReadLine() const {
  std::string line;
  for (char byte = 0; read(output, &byte, 1) == 1; line += byte) {
    if (byte == '\n') return line;
  }
  return std::nullopt;
}

void ChildProcess::Signal(int signal) const {
  if (pid != 0) kill(pid, signal);
}

int ChildProcess::Wait() {
  int status = 0;
  // Setting `pid` to 0 keeps the destructor and Signal away from a process that is already reaped.
  waitpid(std::exchange(pid, 0), &status, 0);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace test
