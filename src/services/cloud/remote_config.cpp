/*
 * Holds three sets of texts: the defaults, the active values and the last fetched ones. `Fetch`
 * fills the third, `Activate` makes it active and writes it to the cache file, and the constructor
 * reads that file back at the next start.
 */
#include "services/cloud/remote_config.h"

#include "engine/storage/files.h"
#include "services/cloud/database_ref.h"
#include "services/cloud/wire.h"
#include "services/service_config.h"

namespace services {
namespace {

std::optional<RemoteConfig::Values> ParseValues(const std::string& text) {
  const Json object = ParseJson(text);
  if (!object.is_object()) return std::nullopt;
  RemoteConfig::Values values;
  for (const auto& [key, value] : ChildrenOf(object)) values[key] = TextOf(value).value_or("");
  return values;
}

}  // namespace

// A missing or unreadable cache yields no active values, which leaves the defaults. `cacheFile`
// must stay declared before `active`, whose initialiser reads it.
RemoteConfig::RemoteConfig(std::filesystem::path file, Values defaults)
    : cacheFile(std::move(file)),
      defaults(std::move(defaults)),
      active(ParseValues(ReadFile(cacheFile).value_or("")).value_or(Values())) {}

// An active text that is empty still hides the default.
std::string RemoteConfig::Get(const std::string& key) const {
  for (const Values* values : {&active, &defaults}) {
    if (const auto found = values->find(key); found != values->end()) return found->second;
  }
  return "";
}

void RemoteConfig::Fetch(const Owner& owner, std::function<void(bool)> done) {
  Http::Send(JsonRequest("GET", ServiceConfig::Current().remoteConfigUrl), owner,
             Tie(this, [this, done = std::move(done)](const HttpResponse& response) {
               // A failed fetch also drops values that were fetched earlier but not activated.
               fetched = response.Ok() ? ParseValues(response.body) : std::nullopt;
               Call(done, fetched.has_value());
             }));
}

void RemoteConfig::Activate() {
  if (!fetched || *fetched == active) return;
  active = *fetched;
  WriteFileAtomically(cacheFile, Serialize(active));
}

}  // namespace services
