// The list of notices as the content server publishes it, and its loader.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/os/date_time.h"
#include "engine/scene/callback.h"

namespace Orvendel::RecommendationGamesLink {

// Every field is a text, also the numbers.
struct NoticeItemJsonFormat {
  std::string ID;
  std::string Type;
  std::string ImgUrl;  // may be relative to the list
  std::string AOS_Url;
  std::string iOS_Url;
  std::string InAppStore;
  std::string Text1_ID;
  std::string Text2_ID;
  std::string StartDate;
  std::string EndDate;
  std::string Weight;

  // The dates reach one day further on either side. False when one is unreadable.
  bool IsVisibleAt(DateTime now) const;
};

struct NoticeTableJsonFormat {
  // None unless `body` is a JSON array.
  static std::optional<NoticeTableJsonFormat> Parse(std::string_view body);

  std::vector<NoticeItemJsonFormat> datas;
};

struct LinkData {
  std::string imageURL;
  std::string linkAddress;
};

struct MarketAppData {
  LinkData GooglePlay;
  LinkData AppleAppStore;
  int Size = 0;
};

struct GamesLinkData {
  std::string ToJson() const;

  std::vector<MarketAppData> datas;
  bool enable = false;
};

class Controller : public Tracked {
 public:
  // An empty `url` means the one in the server's settings. The callback runs however the request ends.
  void Load(Action myOnCallBackLoadComplete, std::string url = {});
  // A cross-promotion list of the built-in test banners, as JSON.
  static std::string MakeGamelinkData();

  std::optional<NoticeTableJsonFormat> noticeTableData;  // its picture addresses are absolute

 private:
  Action onLoadComplete;
};

}  // namespace Orvendel::RecommendationGamesLink

using Orvendel::RecommendationGamesLink::NoticeItemJsonFormat;
