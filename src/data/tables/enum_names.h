// The names of an enum's values, taken from the compiler so that no second list can fall out of step.
// For scoped enums over int whose values lie from 0 to 47.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace enum_names_detail {

constexpr int kValueLimit = 48;

// The signature ends in "Value = Scope::Name]", or in "Value = (Scope)7]" when 7 has no name.
template <auto Value>
constexpr std::string_view NameOf() {
  std::string_view text = __PRETTY_FUNCTION__;
  text.remove_prefix(text.find("Value = ") + 8);
  text = text.substr(0, text.find_first_of(";]"));
  return text.front() == '(' ? std::string_view() : text.substr(text.rfind(':') + 1);
}

template <class Enum>
constexpr auto kNames = []<int... Values>(std::integer_sequence<int, Values...>) {
  return std::array{NameOf<static_cast<Enum>(Values)>()...};
}(std::make_integer_sequence<int, kValueLimit>());

}  // namespace enum_names_detail

// Empty for a value that has no name.
template <class Enum>
constexpr std::string_view EnumName(Enum value) {
  const int index = static_cast<int>(value);
  return index >= 0 && index < enum_names_detail::kValueLimit ? enum_names_detail::kNames<Enum>[index] : "";
}

template <class Enum>
constexpr std::optional<Enum> EnumFromName(std::string_view name) {
  for (int index = 0; index < enum_names_detail::kValueLimit && !name.empty(); ++index)
    if (enum_names_detail::kNames<Enum>[index] == name) return static_cast<Enum>(index);
  return std::nullopt;
}
