// Collects what is wrong with the sources, so that one run names every mistake.
#pragma once

#include <fmt/core.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/pack/packer.h"

namespace pack {

struct Place {
  std::string file;
  int line = 0;
};

class Report {
 public:
  explicit Report(bool draft) : draft(draft) {}

  template <class... Args>
  void Error(const Place& place, fmt::format_string<Args...> reason, Args&&... args) {
    Add(place, fmt::format(reason, std::forward<Args>(args)...), false);
  }

  // Something that may simply not have been made yet: an error, but only a warning in a draft.
  template <class... Args>
  void Missing(const Place& place, fmt::format_string<Args...> reason, Args&&... args) {
    Add(place, fmt::format(reason, std::forward<Args>(args)...), draft);
  }

  bool HasErrors() const { return hasErrors; }
  const std::vector<Problem>& Problems() const { return problems; }

 private:
  void Add(const Place& place, std::string reason, bool isWarning) {
    problems.push_back({place.file, place.line, std::move(reason), isWarning});
    hasErrors |= !isWarning;
  }

  bool draft;
  bool hasErrors = false;
  std::vector<Problem> problems;
};

}  // namespace pack
