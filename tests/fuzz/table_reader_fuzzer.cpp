// Any bytes must read as whole rows and at most one clean failure, and the rows that were read must write back to bytes
// that read the same.
#include <cstdint>
#include <cstdlib>

#include "data/tables/rows.h"
#include "data/tables/table_format.h"

namespace {

template <class Row>
std::string Rewrite(std::string_view bytes) {
  TableWriter writer;
  try {
    ReadRows<Row>(bytes, [&](Row&& row) { writer.Write(row); });
  } catch (const TableFormatError&) {
  }
  return writer.Bytes();
}

template <class... Rows>
void CheckAs(std::string_view bytes) {
  auto check = [bytes](auto rewrite) {
    const std::string once = rewrite(bytes);
    if (rewrite(once) != once) std::abort();
  };
  (check(Rewrite<Rows>), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Between them these hold every kind of field.
  CheckAs<ChatData, TextRow, Notification, SettingValue, SourceList>({reinterpret_cast<const char*>(data), size});
  return 0;
}
