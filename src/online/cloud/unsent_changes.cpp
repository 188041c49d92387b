#include "online/cloud/unsent_changes.h"

#include "engine/storage/save_file.h"
#include "services/cloud/wire.h"

namespace {

// Keyed by user id. It is no part of the player's save, so a sign-out does not wipe it.
SaveFile& File() { return SaveFile::Open("UnsentChanges"); }

}  // namespace

void UnsentChanges::Note(const std::string& userId, const nlohmann::json& changes) {
  nlohmann::json& all = underWay[userId];
  all.update(changes);
  File().SetString(userId, services::Serialize(all));
}

void UnsentChanges::ForgetSent() {
  for (const auto& [userId, changes] : underWay) File().DeleteKey(userId);
  underWay.clear();
}

nlohmann::json UnsentChanges::Leftovers(const std::string& userId) const {
  if (underWay.contains(userId)) return nlohmann::json::object();
  const nlohmann::json stored = services::ParseJson(File().GetString(userId));
  return stored.is_object() ? stored : nlohmann::json::object();
}

void UnsentChanges::DropLeftovers(const std::string& userId) {
  if (!underWay.contains(userId)) File().DeleteKey(userId);
}
