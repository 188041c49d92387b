/*
 * Downloads the notice list and turns it into records whose picture addresses can be fetched as
 * they are. `Load` requests the list, `Parse` reads it leniently, `Resolve` completes the
 * addresses, and then the caller's callback runs; a missing `noticeTableData` tells it that the
 * load failed. Apart from this, `MakeGamelinkData` builds a JSON list from the banner files on the
 * device.
 */
#include "online/notices/notice_list.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "core/setting.h"
#include "engine/net/http.h"
#include "engine/os/time.h"
#include "engine/storage/assets.h"
#include "services/service_config.h"

namespace Orvendel::RecommendationGamesLink {
namespace {

constexpr std::string_view kTestBannerFolder = "BannerTest/";

// A number that its author forgot to quote still counts.
std::string TextOf(const nlohmann::json& record, const char* field) {
  const auto value = record.find(field);
  if (value == record.end()) return {};
  if (value->is_string()) return value->get<std::string>();
  return value->is_number() ? value->dump() : std::string();
}

// Completes an address as a browser would. With the list in folder `a`, "p.png" is looked up in
// `a` and "/p.png" at the server's root. The search for the root starts 3 characters after the
// scheme's colon to skip the "://"; if no slash follows, `find` gives npos and the whole address
// is kept.
std::string Resolve(const std::string& address, const std::string& listUrl) {
  if (address.empty() || address.find("://") != std::string::npos) return address;
  if (address.starts_with('/')) return listUrl.substr(0, listUrl.find('/', listUrl.find("://") + 3)) + address;
  return listUrl.substr(0, listUrl.rfind('/') + 1) + address;
}

nlohmann::ordered_json JsonOf(const LinkData& link) {
  return {{"imageURL", link.imageURL}, {"linkAddress", link.linkAddress}};
}

}  // namespace

bool NoticeItemJsonFormat::IsVisibleAt(DateTime now) const {
  const std::optional<DateTime> start = DateTime::Parse(StartDate);
  const std::optional<DateTime> end = DateTime::Parse(EndDate);
  // Both ends are exclusive: from day 10 to day 12 means later than day 9 and earlier than day 13,
  // at the same time of day as the parsed dates.
  return start && end && start->AddDays(-1) < now && now < end->AddDays(1);
}

std::optional<NoticeTableJsonFormat> NoticeTableJsonFormat::Parse(std::string_view body) {
  // With `false` a malformed body gives a discarded value, which is no array, so it ends as none
  // without an exception.
  const auto list = nlohmann::json::parse(body, nullptr, false);
  if (!list.is_array()) return std::nullopt;
  NoticeTableJsonFormat table;
  for (const nlohmann::json& record : list) {
    // One bad record is skipped and does not cost the rest of the list.
    if (!record.is_object()) continue;
    const auto text = [&](const char* field) { return TextOf(record, field); };
    // Filled by position: the order must match the fields of `NoticeItemJsonFormat`, and as all
    // are texts the compiler would not notice a swap.
    table.datas.push_back({text("ID"), text("Type"), text("ImgUrl"), text("AOS_Url"), text("iOS_Url"),
                           text("InAppStore"), text("Text1_ID"), text("Text2_ID"), text("StartDate"), text("EndDate"),
                           text("Weight")});
  }
  return table;
}

std::string GamesLinkData::ToJson() const {
  auto entries = nlohmann::ordered_json::array();
  for (const MarketAppData& app : datas) {
    entries.push_back(
        {{"GooglePlay", JsonOf(app.GooglePlay)}, {"AppleAppStore", JsonOf(app.AppleAppStore)}, {"Size", app.Size}});
  }
  return nlohmann::ordered_json{{"datas", entries}, {"enable", enable}}.dump();
}

void Controller::Load(Action myOnCallBackLoadComplete, std::string url) {
  if (url.empty()) url = Settings().ToString(CoreSystem::Setting::GAME_LINK_NOTICE_FREE_URL);
  // Dropped before the request, so that a failure does not pass the previous list off as new.
  noticeTableData.reset();
  onLoadComplete = std::move(myOnCallBackLoadComplete);
  // The time keeps caches from answering with an old list.
  const std::string request = fmt::format("{0}?{1}", url, static_cast<std::int64_t>(Time::UnixNow()));
  const double patience = services::ServiceConfig::Current().timeoutSeconds;
  // Captures the address without the added time, as the base for relative pictures.
  Http::Send({.url = request, .timeout = patience}, this, [this, url](const HttpResponse& response) {
    if (response.Ok()) noticeTableData = NoticeTableJsonFormat::Parse(response.body);
    if (noticeTableData) {
      for (NoticeItemJsonFormat& notice : noticeTableData->datas) notice.ImgUrl = Resolve(notice.ImgUrl, url);
    }
    // Runs a copy, because the callback may call `Load` again and so replace `onLoadComplete`
    // while it runs.
    Call(Action(onLoadComplete));
  });
}

std::string Controller::MakeGamelinkData() {
  std::vector<std::string> pictures;
  std::error_code absent;
  // With the error code, a folder that cannot be opened yields an empty range instead of an
  // exception, and the result is a list without entries.
  for (const auto& file : std::filesystem::directory_iterator(AssetPath(kTestBannerFolder), absent)) {
    if (file.path().extension() == ".png")
      pictures.push_back(std::string(kTestBannerFolder) + file.path().stem().string());
  }
  // A directory is read in no fixed order; sorting keeps the output stable and decides which
  // banner comes first.
  std::ranges::sort(pictures);

  GamesLinkData links{.enable = true};
  for (const std::string& picture : pictures) {
    const LinkData link{picture, services::ServiceConfig::Current().storePageUrl};
    // Both stores get the same link. The first entry has `Size` 1, the others 0.
    links.datas.push_back({link, link, links.datas.empty() ? 1 : 0});
  }
  return links.ToJson();
}

}  // namespace Orvendel::RecommendationGamesLink
