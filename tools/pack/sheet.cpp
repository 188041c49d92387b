/*
 * Turns CSV text into records that remember their line, and cells into typed fields. The Sheet
 * constructor drops a byte order mark, lets RecordParser split the text, trims the result and
 * takes the first remaining record as the header. ToRow then finds a cell by column name through
 * Cell and hands it to the Convert overload for the field's type. Problems go to one Report, held
 * by reference, so it must outlive the sheet.
 */
#include "tools/pack/sheet.h"

#include <csv.h>

#include <cctype>

#include "data/tables/utf8_repair.h"

namespace pack {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Feeds libcsv one line at a time, which is how each record learns the line it starts on.
class RecordParser {
 public:
  RecordParser() { csv_init(&parser, CSV_STRICT); }
  ~RecordParser() { csv_free(&parser); }
  // The parser owns a buffer that the destructor frees, so a copy would free it twice.
  RecordParser(const RecordParser&) = delete;
  RecordParser& operator=(const RecordParser&) = delete;

  std::vector<Record> Parse(std::string_view text, const std::string& file, Report& report) {
    Place place{file, 0};
    for (std::string& line : Split(text, '\n')) {
      ++place.line;
      if (line.ends_with('\r')) line.pop_back();
      // Inside an open quote a blank line or a leading # is part of the cell, so lines are skipped
      // only between records.
      if (!inRecord) {
        if (Trim(line).empty() || line.starts_with('#')) continue;
        // The record must exist before csv_parse runs, because OnCell appends to the last one.
        records.push_back({place, {}});
        inRecord = true;
      }
      if (RepairUtf8(line) != line) report.Error(place, "the text is not UTF-8");
      // Split removed the newline, and libcsv needs it to end the record or to keep the line break
      // within a quoted cell.
      line += '\n';
      // In strict mode csv_parse stops at a malformed quote and returns fewer bytes than it was
      // given.
      if (csv_parse(&parser, line.data(), line.size(), OnCell, OnRecordEnd, this) != line.size()) {
        report.Error(place, "a stray quote: put the whole cell in quotes and double each quote inside it");
        records.pop_back();
        inRecord = false;
        // A fresh parser forgets the half-read record, so the next line starts cleanly.
        csv_free(&parser);
        csv_init(&parser, CSV_STRICT);
      }
    }
    if (inRecord) {
      report.Error(records.back().place, "a quote is never closed");
      records.pop_back();
    }
    return std::move(records);
  }

 private:
  static void OnCell(void* bytes, std::size_t size, void* self) {
    auto& cells = static_cast<RecordParser*>(self)->records.back().cells;
    cells.push_back(size ? std::string(static_cast<const char*>(bytes), size) : std::string());
  }
  static void OnRecordEnd(int, void* self) { static_cast<RecordParser*>(self)->inRecord = false; }

  csv_parser parser;
  std::vector<Record> records;
  bool inRecord = false;
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

Sheet::Sheet(std::string_view text, const std::string& file, Report& report) : report(report) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  records = RecordParser().Parse(text, file, report);

  // A spreadsheet pads short rows with empty cells and may put a comment in quotes.
  for (Record& record : records)
    while (!record.cells.empty() && record.cells.back().empty()) record.cells.pop_back();
  std::erase_if(records,
                [](const Record& record) { return record.cells.empty() || record.cells[0].starts_with("# "); });
  if (records.empty()) return;

  header = std::move(records.front());
  records.erase(records.begin());
  for (auto column = header.cells.begin(); column != header.cells.end(); ++column)
    if (std::find(header.cells.begin(), column, *column) != column)
      report.Error(header.place, "column \"{}\" appears twice", *column);
  for (const Record& record : records)
    if (record.cells.size() > header.cells.size())
      report.Error(record.place, "more cells than columns: put a text with commas in quotes");
}

std::string_view Sheet::Cell(const Record& record, std::string_view column) const {
  for (std::size_t i = 0; i < header.cells.size() && i < record.cells.size(); ++i)
    if (header.cells[i] == column) return record.cells[i];
  return {};
}

// A side's name counts only in the position column: "Left" becomes 1 there and is an error in
// other int columns.
const char* Sheet::Convert(std::string_view column, std::string_view cell, int& field) {
  std::optional<int> value = ParseInt(cell);
  if (column == "position") {
    constexpr std::string_view kSides[] = {"Center", "Left", "Right"};
    for (int side = 0; side < 3; ++side)
      if (cell == kSides[side]) value = side;
    if (!value || *value < 0 || *value > 2) return "Center, Left or Right";
  }
  if (!value) return "a whole number";
  field = *value;
  return nullptr;
}

const char* Sheet::Convert(std::string_view, std::string_view cell, float& field) {
  const std::optional<float> value = ParseFloat(cell);
  if (!value) return "a number";
  field = *value;
  return nullptr;
}

const char* Sheet::Convert(std::string_view, std::string_view cell, bool& field) {
  const std::string word = Lower(Trim(cell));
  field = word == "true" || word == "1";
  return field || word == "false" || word == "0" ? nullptr : "true or false";
}

const char* Sheet::Convert(std::string_view, std::string_view cell, std::string& field) {
  field = cell;
  return nullptr;
}

// Repeated spaces give empty parts, which are skipped: "3  5" yields 3 and 5.
const char* Sheet::Convert(std::string_view, std::string_view cell, std::vector<int>& field) {
  for (const std::string& part : Split(cell, ' ')) {
    if (part.empty()) continue;
    const std::optional<int> value = ParseInt(part);
    if (!value) return "a list of numbers separated by spaces";
    field.push_back(*value);
  }
  return nullptr;
}

}  // namespace pack
