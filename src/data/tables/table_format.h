// The encoding of a table file: rows back to back with no header. An int or float is 4 bytes, little-endian; a bool
// one byte; a string its length in 7-bit groups and then UTF-8; an int list its count and then the ints.
#pragma once

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/tables/row_fields.h"
#include "data/tables/utf8_repair.h"

class TableFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads fields from bytes that it does not own. Throws TableFormatError rather than read, or allocate, past the end.
class TableReader {
 public:
  explicit TableReader(std::string_view bytes) : rest(bytes) {}

  bool AtEnd() const { return rest.empty(); }

  void Read(int& value) { value = std::bit_cast<std::int32_t>(ReadWord()); }
  void Read(float& value) { value = std::bit_cast<float>(ReadWord()); }
  void Read(bool& value) { value = Take(1)[0] != 0; }
  void Read(std::string& value) {
    if (const std::uint64_t length = ReadLength())
      value = RepairUtf8(Take(length));
    else
      value.clear();
  }

  void Read(std::vector<int>& values) {
    const std::uint32_t count = ReadWord();
    if (count > rest.size() / 4) throw TableFormatError("a list is longer than the file");
    values.resize(count);
    for (int& value : values) Read(value);
  }

  template <class Enum>
    requires std::is_enum_v<Enum>
  void Read(Enum& value) {
    value = static_cast<Enum>(std::bit_cast<std::int32_t>(ReadWord()));
  }

  template <BReader Row>
  void Read(Row& row) {
    std::apply([this](auto&... field) { (this->Read(field), ...); }, row.Fields());
  }

 private:
  std::string_view Take(std::uint64_t count) {
    if (count > rest.size()) throw TableFormatError("the file ends inside a row");
    const std::string_view taken(rest.data(), count);
    rest.remove_prefix(count);
    return taken;
  }

  std::uint32_t ReadWord() {
    const std::string_view bytes = Take(4);
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word |= std::uint32_t{static_cast<std::uint8_t>(bytes[i])} << (8 * i);
    return word;
  }

  std::uint64_t ReadLength() {
    std::uint64_t length = 0;
    for (int shift = 0; shift <= 28; shift += 7) {
      const auto byte = static_cast<std::uint8_t>(Take(1)[0]);
      length |= std::uint64_t{byte & 0x7Fu} << shift;
      if (byte < 0x80) return length;
    }
    throw TableFormatError("a string's length takes more than five bytes");
  }

  std::string_view rest;
};

class TableWriter {
 public:
  const std::string& Bytes() const { return bytes; }

  void Write(int value) { WriteWord(std::bit_cast<std::uint32_t>(value)); }
  void Write(float value) { WriteWord(std::bit_cast<std::uint32_t>(value)); }
  void Write(bool value) { bytes += static_cast<char>(value); }

  void Write(const std::string& value) {
    std::size_t length = value.size();
    for (; length >= 0x80; length >>= 7) bytes += static_cast<char>(length | 0x80);
    bytes += static_cast<char>(length);
    bytes += value;
  }

  void Write(const std::vector<int>& values) {
    Write(static_cast<int>(values.size()));
    for (int value : values) Write(value);
  }

  template <class Enum>
    requires std::is_enum_v<Enum>
  void Write(Enum value) {
    Write(static_cast<int>(value));
  }

  template <BReader Row>
  void Write(const Row& row) {
    std::apply([this](const auto&... field) { (this->Write(field), ...); }, row.Fields());
  }

 private:
  void WriteWord(std::uint32_t word) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(word >> (8 * i));
  }

  std::string bytes;
};

// Hands each row of a file to `regist`, in file order. The rows before a damaged one have been handed over by the time
// TableFormatError is thrown.
template <BReader Row, class Regist>
void ReadRows(std::string_view bytes, Regist&& regist) {
  for (TableReader reader(bytes); !reader.AtEnd();) {
    Row row;
    reader.Read(row);
    regist(std::move(row));
  }
}

template <class Rows>
std::string WriteRows(const Rows& rows) {
  TableWriter writer;
  for (const auto& row : rows) writer.Write(row);
  return writer.Bytes();
}
