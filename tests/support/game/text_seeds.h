// The seeds of the text layout fuzzer: flags, tag sequences, families joined by ZWJ, keycaps, combining marks,
// noncharacters, text cut in a character and rich-text tags. A test of the whole game gives each to a mail or a notice.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "data/tables/utf8_repair.h"
#include "engine/storage/files.h"

namespace test {

// By name, each made valid UTF-8 as a mail or a notice holds it.
inline std::vector<std::pair<std::string, std::string>> TextLayoutSeeds() {
  std::vector<std::pair<std::string, std::string>> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QUORINEL_SOURCE_DIR) /
                                                               "tests/fuzz/seeds/text_layout_fuzzer")) {
    seeds.emplace_back(entry.path().filename().string(), RepairUtf8(ReadFile(entry.path()).value_or("")));
  }
  std::ranges::sort(seeds);
  return seeds;
}

}  // namespace test
