// Whole files, read and written in one piece. Any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

inline namespace engine {

enum class FileAccess { Ordinary, OwnerOnly };

// None when the file is absent or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

// Makes the folder if need be. Whatever happens, the file holds either its old bytes or all the new ones. A failure is
// logged and gives false.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         FileAccess access = FileAccess::Ordinary);

}  // namespace engine
