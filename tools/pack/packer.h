// Checks the text sources of the content and packs them into the table files that the game downloads.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pack {

struct Options {
  // Work in progress: a missing picture, clip, sound, text, row or chapter is only a warning, and a missing table packs
  // empty.
  bool draft = false;
};

struct Problem {
  std::string file;  // relative to the source folder
  int line = 0;      // 0: the file as a whole
  std::string reason;
  bool isWarning = false;

  // "story/chapter-01.csv:12: error: ..."
  std::string ToString() const;
};

struct Result {
  std::vector<Problem> problems;
  bool packed = false;   // false: there were errors, and the output folder is as it was
  bool changed = false;  // the tables differ from those that the output folder held
  int version = 0;
};

// Writes every table and the version file into `outDir`. The version rises whenever a table changes and stays when none
// does. Throws when the source folder does not exist or the output cannot be written.
Result Pack(const std::filesystem::path& sourceDir, const std::filesystem::path& outDir, const Options& options = {});

}  // namespace pack
