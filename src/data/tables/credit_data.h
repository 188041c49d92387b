// A list of credits that is not taken from the Credit table, and its rich text.
#pragma once

#include <fmt/core.h>

#include <string>
#include <vector>

namespace qirn::data {

struct CreditData {
  struct Entry {
    std::string position, name;
  };

  int positionFontSize = 0;
  int nameFontSize = 0;
  std::vector<Entry> information;

  std::string CreateCreditString() const {
    std::string text;
    for (const auto& [position, name] : information) {
      if (!position.empty()) text += fmt::format("\n<size={}>{}</size>\n\n", positionFontSize, position);
      if (!name.empty()) text += fmt::format("<size={}>{}</size>\n", nameFontSize, name);
    }
    return text;
  }
};

}  // namespace qirn::data
