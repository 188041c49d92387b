/*
 * Reads, replaces and lists files for the packer.
 */
#include "tools/pack/files.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace pack {

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // On Linux a folder can be opened as a stream, so the kind of file is checked as well.
  if (!in || !fs::is_regular_file(file)) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

void ReplaceFile(const fs::path& file, std::string_view bytes) {
  // Lies beside the target, so the rename stays within one folder and swaps the file in one step.
  const fs::path temporary = file.string() + ".tmp";
  std::ofstream out(temporary, std::ios::binary);
  out << bytes;
  // Closing flushes the last bytes, so a full disk shows in the test below.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
  fs::rename(temporary, file);
}

std::vector<fs::path> ListFiles(const fs::path& folder, std::string_view extension) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  // Directory iteration has no fixed order.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace pack
