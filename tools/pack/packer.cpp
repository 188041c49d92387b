#include "tools/pack/packer.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "core/text_parsing.h"
#include "tools/pack/checker.h"
#include "tools/pack/content.h"
#include "tools/pack/files.h"

namespace fs = std::filesystem;

namespace pack {
namespace {

// Taken from the clock so that a fresh output folder, too, outranks whatever a player has downloaded before.
int VersionFromClock() {
  using namespace std::chrono;
  return static_cast<int>(duration_cast<seconds>(system_clock::now() - sys_days(2020y / January / 1)).count());
}

std::optional<int> ReadVersion(const fs::path& file) { return ParseInt(ReadFile(file).value_or("")); }

// The new version is set aside first and put in place last. A player is thus never told of tables that are not there
// yet, and a run that was cut short is finished by the next.
void Publish(std::map<std::string, std::string> tables, const fs::path& outDir, Result& result) {
  const fs::path versionFile = outDir / table_files::kVersionFile;
  const fs::path pendingFile = versionFile.string() + ".pending";
  const std::optional<int> oldVersion = ReadVersion(versionFile);

  std::erase_if(tables, [&](const auto& t) { return ReadFile(outDir / table_files::FileName(t.first)) == t.second; });
  result.changed = !tables.empty() || !oldVersion || fs::exists(pendingFile);
  result.version = result.changed ? std::max(VersionFromClock(), oldVersion.value_or(0) + 1) : *oldVersion;
  if (!result.changed) return;

  fs::create_directories(outDir);
  ReplaceFile(pendingFile, std::to_string(result.version));
  for (const auto& [name, bytes] : tables) ReplaceFile(outDir / table_files::FileName(name), bytes);
  fs::rename(pendingFile, versionFile);
}

}  // namespace

std::string Problem::ToString() const {
  return fmt::format("{}{}: {}: {}", file, line > 0 ? fmt::format(":{}", line) : "", isWarning ? "warning" : "error",
                     reason);
}

Result Pack(const fs::path& sourceDir, const fs::path& outDir, const Options& options) {
  if (!fs::is_directory(sourceDir)) throw std::runtime_error("there is no folder " + sourceDir.string());

  Report report(options.draft);
  const Content content = LoadContent(sourceDir, report);
  // A row that could not be read would only show up again as false alarms about the rows that refer to it.
  if (!report.HasErrors()) {
    Checker checker(sourceDir, content, report);
    checker.CheckTables();
    checker.CheckStories();
    checker.CheckClips();
  }

  Result result{.problems = report.Problems(), .packed = !report.HasErrors()};
  if (result.packed) Publish(EncodeContent(content), outDir, result);
  return result;
}

}  // namespace pack
