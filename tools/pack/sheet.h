// A CSV file whose first record names the columns, and the conversion of its cells into row fields.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/text_parsing.h"
#include "data/tables/enum_names.h"
#include "data/tables/row_fields.h"
#include "tools/pack/report.h"

namespace pack {

struct Record {
  Place place;
  std::vector<std::string> cells;
};

class Sheet {
 public:
  // Skips blank lines and lines that start with #. `file` is the name used in problems.
  Sheet(std::string_view text, const std::string& file, Report& report);

  const std::vector<Record>& Records() const { return records; }

  // Reports each column that is no field of any of the row types.
  template <class... Rows>
  void CheckColumns() const {
    std::vector<std::string_view> known = {"note"};
    auto addFields = [&](auto row) { ForEachField(row, [&](std::string_view name, auto&) { known.push_back(name); }); };
    (addFields(Rows()), ...);
    for (const std::string& column : header.cells)
      if (std::find(known.begin(), known.end(), column) == known.end())
        report.Error(header.place, "unknown column \"{}\"", column);
  }

  // An absent or empty cell leaves its field at 0, "" or false.
  template <BReader Row>
  Row ToRow(const Record& record) const {
    Row row;
    ForEachField(row, [&](std::string_view name, auto& field) {
      const std::string_view cell = Cell(record, name);
      if (cell.empty()) return;
      if (const char* expected = Convert(name, cell, field))
        report.Error(record.place, "{}: \"{}\" is not {}", name, cell, expected);
    });
    return row;
  }

 private:
  std::string_view Cell(const Record& record, std::string_view column) const;

  // Each returns null, or what the cell should have been.
  static const char* Convert(std::string_view column, std::string_view cell, int& field);
  static const char* Convert(std::string_view column, std::string_view cell, float& field);
  static const char* Convert(std::string_view column, std::string_view cell, bool& field);
  static const char* Convert(std::string_view column, std::string_view cell, std::string& field);
  static const char* Convert(std::string_view column, std::string_view cell, std::vector<int>& field);

  template <class Enum>
    requires std::is_enum_v<Enum>
  static const char* Convert(std::string_view, std::string_view cell, Enum& field) {
    const std::optional<int> number = ParseInt(cell);
    const std::optional<Enum> value = EnumFromName<Enum>(number ? EnumName(static_cast<Enum>(*number)) : Trim(cell));
    if (!value) return "a known name";
    field = *value;
    return nullptr;
  }

  Report& report;
  Record header;
  std::vector<Record> records;
};

}  // namespace pack
