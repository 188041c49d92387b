// One node of the cloud database, as one user sees it. Cheap to copy; get the root from CloudDatabase::Root.
//
// Operations reach the database in the order in which they were made. Each callback runs once, on a later frame, unless
// its owner has gone. While the connection is down an operation is retried until the configured timeout, then fails.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/ref.h"

namespace services {

class CloudDatabase;
class DatabaseWatch;

using Json = nlohmann::json;

enum class DatabaseStatus {
  Ok,
  Aborted,      // a transaction chose to leave the node as it is
  Unreachable,  // no answer in time; a write may or may not have been made
  NotSignedIn,  // the service does not know the user's token
  Refused,      // not permitted, or a bad key or value
  Contended,    // a transaction met a newer node at every try
};

struct DatabaseResult {
  DatabaseStatus status = DatabaseStatus::Ok;
  Json value;  // what was read, or what a transaction left in the node; null where there is nothing

  explicit operator bool() const { return status == DatabaseStatus::Ok; }
};

class DatabaseRef {
 public:
  using Callback = std::function<void(const DatabaseResult&)>;
  // Given the node's value, returns its new one, or none to leave it. Called again whenever another writer came first.
  using Transform = std::function<std::optional<Json>(const Json&)>;

  // `path` may be several keys joined by "/", so check a key from outside with IsValidKey first.
  DatabaseRef Child(std::string_view path) const;
  const std::string& Path() const { return path; }

  void Read(const Owner& owner, Callback done) const;
  void Set(Json value, const Owner& owner, Callback done) const;
  // `children` is an object of paths below this node and their new values (null removes): all are written, or none.
  void Update(const Json& children, const Owner& owner, Callback done) const;
  void Remove(const Owner& owner, Callback done) const;
  void Transact(Transform transform, const Owner& owner, Callback done) const;
  // The same, with `transform` returning an update (an object of paths below this node and their new values) that is
  // written whole only if nobody wrote to the node since it was read. `done` is given the node as it is afterwards. It
  // still goes, and is answered, in the last chance at quit.
  void TransactUpdate(Transform transform, const Owner& owner, Callback done) const;

  // An update that is kept and retried for as long as the connection is down, and once more at quit. `done` hears of
  // a failure at the timeout all the same; `landed` runs whenever the update is stored, also after such a timeout.
  void Mirror(const Json& children, const Owner& owner = Owner::Engine(), Callback done = {},
              std::function<void()> landed = {}) const;

  // Reports the node's value, and then each change, until the returned watch is destroyed. It reconnects by itself.
  [[nodiscard]] std::unique_ptr<DatabaseWatch> Watch(std::function<void(const Json&)> onValue) const;

 private:
  friend CloudDatabase;
  struct Transaction;

  DatabaseRef(Ref<CloudDatabase> database, std::string token)
      : database(std::move(database)), token(std::move(token)) {}

  Ref<CloudDatabase> database;
  std::string token;
  std::string path;  // no "/" at either end
};

// True for a text that is exactly one key: not empty, and free of control characters and of . $ # [ ] /
bool IsValidKey(std::string_view key);
// Makes any text that is not empty into one key; different texts give different keys.
std::string EscapeKey(std::string_view text);

// Values are read through their text form, so 3 and "3" are alike, as are true and "True". None for what is no such
// value.
std::optional<std::string> TextOf(const Json& value);
std::optional<int> IntOf(const Json& value);
std::optional<bool> BoolOf(const Json& value);

// A count (a balance, a number of items) as a record holds it. A whole number reads alike as 100, 100.0 or "100"; a
// value that is some other thing, or a whole number that an int cannot hold, is told apart from a missing one, so that
// no reader takes it for 0.
struct StoredCount {
  enum class Kind { Missing, Whole, NotACount, OutOfRange };
  Kind kind = Kind::Missing;
  int value = 0;  // for Whole

  bool IsWhole() const { return kind == Kind::Whole; }
  bool IsOdd() const { return kind == Kind::NotACount || kind == Kind::OutOfRange; }
};
StoredCount CountOf(const Json& value);
// A node's children by key, whether the service sent it as an object or as an array; none for a plain value.
std::vector<std::pair<std::string, Json>> ChildrenOf(const Json& node);

}  // namespace services
