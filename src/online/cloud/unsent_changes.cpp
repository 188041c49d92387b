#include "online/cloud/unsent_changes.h"

#include "core/saturating.h"
#include "core/text_parsing.h"
#include "engine/storage/save_file.h"
#include "online/cloud/cloud_keys.h"
#include "online/cloud/record_loader.h"
#include "services/cloud/database_ref.h"
#include "services/cloud/wire.h"

using nlohmann::json;

namespace {

// Keyed by user id. It is no part of the player's save, so a sign-out does not wipe it.
SaveFile& File() { return SaveFile::Open("UnsentChanges"); }
std::string BasesKey(const std::string& userId) { return userId + ".bases"; }

const std::string kRecordPrefix = std::string(cloud_keys::kUserData) + '/';

}  // namespace

bool UnsentChanges::IsCount(const std::string& path) {
  using namespace cloud_keys;
  return path == kRecordPrefix + kTicket || path == kRecordPrefix + kGem ||
         path.starts_with(kRecordPrefix + kItem + '/');
}

void UnsentChanges::Note(const std::string& userId, const json& changes) {
  Pending& pending = underWay[userId];
  const std::map<std::string, int>& known = inCloud[userId];
  for (const auto& [path, value] : changes.items()) {
    if (!IsCount(path) || pending.bases.contains(path)) continue;
    if (const auto found = known.find(path); found != known.end()) pending.bases[path] = found->second;
  }
  pending.changes.update(changes);
  Write(userId, pending);
}

void UnsentChanges::Landed(const std::string& userId, const json& changes) {
  const auto pending = underWay.find(userId);
  for (const auto& [path, value] : changes.items()) {
    const std::optional<int> count = services::IntOf(value);
    if (!IsCount(path) || !count) continue;
    inCloud[userId][path] = *count;
    // What is still unsent of this count is now a change from what landed.
    if (pending != underWay.end() && pending->second.bases.contains(path)) pending->second.bases[path] = *count;
  }
  if (pending != underWay.end()) Write(userId, pending->second);
}

void UnsentChanges::Hold(const std::string& userId, const json& counts) {
  for (const auto& [path, value] : counts.items()) {
    if (const std::optional<int> count = services::IntOf(value); IsCount(path) && count) inCloud[userId][path] = *count;
  }
}

void UnsentChanges::ForgetSent() {
  for (const auto& [userId, pending] : underWay) {
    File().DeleteKey(userId);
    File().DeleteKey(BasesKey(userId));
  }
  underWay.clear();
}

json UnsentChanges::Stored(const std::string& userId, bool bases) const {
  if (underWay.contains(userId)) return json::object();
  const json stored = services::ParseJson(File().GetString(bases ? BasesKey(userId) : userId));
  return stored.is_object() ? stored : json::object();
}

void UnsentChanges::Write(const std::string& userId, const Pending& pending) const {
  const SaveBatch batch;
  File().SetString(userId, services::Serialize(pending.changes));
  File().SetString(BasesKey(userId), services::Serialize(pending.bases));
}

json UnsentChanges::Leftovers(const std::string& userId, const json& record) const {
  json changes = Stored(userId);
  const json bases = Stored(userId, true);
  for (auto& [path, value] : changes.items()) {
    const std::optional<int> count = services::IntOf(value);
    const std::optional<int> base = bases.contains(path) ? services::IntOf(bases[path]) : std::nullopt;
    const json* now = FindInRecord(record, path);
    const std::optional<int> cloud = now ? services::IntOf(*now) : std::nullopt;
    // Where the cloud holds the unsent value itself, the write landed with its answer lost.
    if (!IsCount(path) || !count || !base || !cloud || *cloud == *count) continue;
    value = Saturate(std::int64_t{*cloud} + *count - *base);
  }
  return changes;
}

void UnsentChanges::DropLeftovers(const std::string& userId) {
  if (underWay.contains(userId)) return;
  const SaveBatch batch;
  File().DeleteKey(userId);
  File().DeleteKey(BasesKey(userId));
}
