// Keeps the mirror's writes on disk until the cloud has them. A run that is killed, or quit while offline, thus leaves
// them to the next one, which would otherwise read older balances back over the player's.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>

class UnsentChanges {
 public:
  // `changes` is an object of paths below the player's node and their new values.
  void Note(const std::string& userId, const nlohmann::json& changes);
  // Everything noted in this run has been answered.
  void ForgetSent();

  // What an earlier run could not send, in the same form.
  nlohmann::json Leftovers(const std::string& userId) const;
  void DropLeftovers(const std::string& userId);

 private:
  std::map<std::string, nlohmann::json> underWay;  // by user id
};
