// Whatever the server sends as the notice list, reading it and its dates ends without an error.
#include <cstdint>
#include <cstdlib>

#include "online/notices/notice_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using Orvendel::RecommendationGamesLink::NoticeTableJsonFormat;
  const auto table = NoticeTableJsonFormat::Parse({reinterpret_cast<const char*>(data), size});
  if (!table) return 0;

  const DateTime now = DateTime::FromLocal(2026, 6, 1);
  for (const NoticeItemJsonFormat& notice : table->datas) {
    if (notice.IsVisibleAt(now) && (notice.StartDate.empty() || notice.EndDate.empty())) std::abort();
  }
  return 0;
}
