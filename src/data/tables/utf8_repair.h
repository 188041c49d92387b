// Makes bytes from outside safe to treat as UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A copy in which each ill-formed sequence (stray, cut short, overlong, surrogate, too large) has become U+FFFD.
inline std::string RepairUtf8(std::string_view bytes) {
  std::string text;
  std::size_t copied = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t start = at;
    const auto lead = static_cast<std::uint8_t>(bytes[at++]);
    if (lead < 0x80) continue;

    const bool validLead = lead >= 0xC2 && lead <= 0xF4;
    int missing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    int low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    int high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    for (; validLead && missing > 0 && at < bytes.size(); --missing, ++at, low = 0x80, high = 0xBF) {
      const auto next = static_cast<std::uint8_t>(bytes[at]);
      if (next < low || next > high) break;
    }
    if (missing == 0) continue;

    text.append(bytes.substr(copied, start - copied)).append("\xEF\xBF\xBD");
    copied = at;
  }
  text.append(bytes.substr(copied));
  return text;
}
