// Fills the "{0}" patterns of table texts. A translator's slip never fails: a field that is malformed, or has no
// argument, stays in the text as it was written.
#pragma once

#include <fmt/core.h>

#include <initializer_list>
#include <string>
#include <string_view>

std::string FormatTexts(std::string_view pattern, std::initializer_list<std::string> args);

// "{{" and "}}" are braces. For a whole number, "{0:00}" or "{0:D2}" pads with zeros and "{0:n0}" groups thousands.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return FormatTexts(pattern, {fmt::format("{}", args)...});
}
