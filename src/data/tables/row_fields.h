// How a table row lists its fields. That one list, in file order, drives the reader, the writer and the packer.
#pragma once

#include <concepts>
#include <string_view>
#include <tuple>

// Gives a row its key `NUM()`, which is the first field, and the tuple and names of its fields.
#define ROW_FIELDS(key, ...)                                 \
  int NUM() const { return key; }                            \
  auto Fields() { return std::tie(key, __VA_ARGS__); }       \
  auto Fields() const { return std::tie(key, __VA_ARGS__); } \
  static constexpr std::string_view kFieldNames = #key ", " #__VA_ARGS__

// What every row type is.
template <class Row>
concept BReader = requires(const Row& row) {
  { row.NUM() } -> std::same_as<int>;
  row.Fields();
};

// Calls `visit(name, field)` for each field of the row, in file order.
template <BReader Row, class Visitor>
void ForEachField(Row& row, Visitor&& visit) {
  std::string_view names = Row::kFieldNames;
  auto nextName = [&names] {
    const std::string_view name = names.substr(0, names.find(','));
    const auto next = names.find_first_not_of(", ", name.size());
    names.remove_prefix(next == std::string_view::npos ? names.size() : next);
    return name;
  };
  std::apply([&](auto&... field) { (visit(nextName(), field), ...); }, row.Fields());
}
