// Types a line one character at a time. Each step carries the italic, bold and colour tags that are open at its place,
// so whatever has been typed so far is well formed.
#pragma once

#include <string>
#include <vector>

class Typewriter {
 public:
  static constexpr float kTYPING_DELAY = 0.025f;     // seconds per step
  static constexpr float kTYPING_END_DELAY = 0.25f;  // the rest after a line

  // Starts on a line of the script, in which ";" is the line break.
  void SplitText(const std::string& text);
  // Lets time pass, and types at most one step. True when it did.
  bool Advance(float seconds);
  bool IsDone() const { return next == steps.size(); }

  const std::string& Typed() const { return typed; }
  // With its tags as they were written.
  const std::string& WholeLine() const { return line; }
  const std::vector<std::string>& Steps() const { return steps; }

 private:
  std::string line;
  std::vector<std::string> steps;
  std::size_t next = 0;
  std::string typed;
  float time = 0;  // gathered toward the next step
};
