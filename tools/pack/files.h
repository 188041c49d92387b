// Whole-file reads and writes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

std::optional<std::string> ReadFile(const std::filesystem::path& file);

// A reader sees the old bytes or the new, never a part. Throws on failure.
void ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

// The files with that extension in a folder and its sub-folders, sorted; none when there is no such folder.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder, std::string_view extension);

}  // namespace pack
