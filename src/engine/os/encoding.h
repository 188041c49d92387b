// Bytes as text. Any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline namespace engine {

// Lower case.
std::string ToHex(std::string_view bytes);
std::string ToBase64(std::string_view bytes);
// None unless `text` is standard, padded Base64.
std::optional<std::string> FromBase64(std::string_view text);
// For one path segment or query value: all but letters, digits and "-._~" becomes %XX.
std::string EscapeUrl(std::string_view text);

}  // namespace engine
