// Keeps the mirror's writes on disk until the cloud has them. A run that is killed, or quit while offline, thus leaves
// them to the next one, which would otherwise read older balances back over the player's.
//
// A count (the balances and the item counts) is kept with the value that the cloud was last known to hold before it,
// so that the next run can send the change as a change: the staff may have changed the same count meanwhile.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>

class UnsentChanges {
 public:
  // `changes` is an object of paths below the player's node and their new values.
  void Note(const std::string& userId, const nlohmann::json& changes);
  // The cloud has stored changes that were noted.
  void Landed(const std::string& userId, const nlohmann::json& changes);
  // The cloud and the game hold these counts now, as after a load or an upload; paths as for Note.
  void Hold(const std::string& userId, const nlohmann::json& counts);
  // Everything noted in this run has been answered.
  void ForgetSent();

  bool HasLeftovers(const std::string& userId) const { return !Stored(userId).empty(); }
  // What an earlier run could not send, in the same form, made to fit `record`: what the cloud holds now under
  // kUserData. A count that the cloud has changed since gets that change as well as the player's.
  nlohmann::json Leftovers(const std::string& userId, const nlohmann::json& record) const;
  void DropLeftovers(const std::string& userId);

  static bool IsCount(const std::string& path);

 private:
  struct Pending {
    nlohmann::json changes = nlohmann::json::object();
    nlohmann::json bases = nlohmann::json::object();  // by path: the count that the cloud held before the changes
  };

  // An earlier run's, from the file; nothing once this run has noted something for `userId`.
  nlohmann::json Stored(const std::string& userId, bool bases = false) const;
  void Write(const std::string& userId, const Pending& pending) const;

  std::map<std::string, Pending> underWay;                    // by user id
  std::map<std::string, std::map<std::string, int>> inCloud;  // by user id and path: the counts last known there
};
