/*
 * Turns calls on a node into operations for CloudDatabase, and reads keys and loosely typed values
 * out of JSON. A transaction starts as a read whose callback is a Transaction; that enqueues a
 * write conditional on the ETag it was given, with a successor as the write's callback. The chain
 * goes on until a write lands or fails, the transform declines, the owner goes or the tries run
 * out.
 */
#include "services/cloud/database_ref.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "services/cloud/cloud_database.h"
#include "services/cloud/database_watch.h"

namespace services {
namespace {

constexpr int kMaxTransactionTries = 25;

bool IsForbiddenInKey(char c) {
  // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
  // count as control characters.
  return static_cast<unsigned char>(c) < ' ' || c == '\x7F' || std::string_view(".$#[]/").find(c) != std::string::npos;
}

// Ties the callback to its owner and drops the ETag, which only transactions use.
auto Reporting(const Owner& owner, DatabaseRef::Callback done) {
  return Tie(owner, [done = std::move(done)](const DatabaseResult& result, const std::string&) { Call(done, result); });
}

}  // namespace

DatabaseRef DatabaseRef::Child(std::string_view keys) const {
  if (keys.ends_with('/')) keys.remove_suffix(1);
  DatabaseRef child = *this;
  // The root's path is empty, so joining it with "/" would put a slash in front; "users/7/" below
  // the root becomes "users/7".
  child.path = path.empty() ? std::string(keys) : fmt::format("{}/{}", path, keys);
  return child;
}

void DatabaseRef::Read(const Owner& owner, Callback done) const {
  database->Enqueue({.method = "GET", .path = path, .token = token, .done = Reporting(owner, std::move(done))});
}

void DatabaseRef::Set(Json value, const Owner& owner, Callback done) const {
  database->Enqueue({.method = "PUT",
                     .path = path,
                     .token = token,
                     .body = std::move(value),
                     .done = Reporting(owner, std::move(done))});
}

void DatabaseRef::Update(const Json& children, const Owner& owner, Callback done) const {
  database->Enqueue(
      {.method = "PATCH", .path = path, .token = token, .body = children, .done = Reporting(owner, std::move(done))});
}

void DatabaseRef::Remove(const Owner& owner, Callback done) const {
  database->Enqueue({.method = "DELETE", .path = path, .token = token, .done = Reporting(owner, std::move(done))});
}

// Addressed from the root, so that writes to different nodes can travel together.
void DatabaseRef::Mirror(const Json& children, const Owner& owner, Callback done, std::function<void()> landed) const {
  // A mirror write needs at least one entry, since OnResponse names its first path when logging a
  // failure.
  if (children.empty()) return Update(Json::object(), owner, std::move(done));
  CloudDatabase::Operation write{.method = "PATCH", .token = token, .isMirror = true};
  // The operation's own path stays empty and the keys carry the whole address: {"x": 1} on
  // "users/7" becomes {"users/7/x": 1} at the root.
  for (const auto& child : children.items()) write.body[Child(child.key()).path] = child.value();
  if (done) write.done = Reporting(owner, std::move(done));
  if (landed) write.landed = Tie(owner, std::move(landed));
  database->Enqueue(std::move(write));
}

// Is told the node's value, by the first read or by a write that met a conflict, and answers with the next write.
struct DatabaseRef::Transaction {
  void operator()(const DatabaseResult& result, const std::string& etag) const {
    // A transaction's done is not tied to the owner, so this check stands in for that, and it also
    // stops further writes.
    if (!owner.Exists()) return;
    // The first answer is the read's, which brings a value by succeeding. Later answers are to
    // writes, which bring one to work from only on a conflict; any other outcome is final.
    const bool hasValue = tries == 0 ? static_cast<bool>(result) : result.status == DatabaseStatus::Aborted;
    if (!hasValue) return Call(done, result && after ? DatabaseResult{DatabaseStatus::Ok, *after} : result);
    // tries counts the writes made, so a transaction ends here when its 25th write meets a
    // conflict.
    if (tries == kMaxTransactionTries) return Call(done, DatabaseResult{DatabaseStatus::Contended});
    // SendNext leaves out If-Match when the tag is empty, so going on would overwrite the node
    // unconditionally.
    if (etag.empty()) return Call(done, DatabaseResult{DatabaseStatus::Refused});

    std::optional<Json> value = transform(result.value);
    if (!value) return Call(done, DatabaseResult{DatabaseStatus::Aborted, result.value});
    Transaction next{node, transform, owner, done, isUpdate, tries + 1};
    // Worked out from the very value that the ETag stands for, so it holds if the conditional
    // write succeeds.
    if (isUpdate) next.after = WithUpdate(result.value, *value);
    node.database->Enqueue({.method = isUpdate ? "PATCH" : "PUT",
                            .path = node.path,
                            .token = node.token,
                            .body = *std::move(value),
                            .ifMatch = etag,
                            .lastsToQuit = isUpdate,
                            .done = std::move(next)});
  }

  // What an update makes of a node: each path's value replaces what was there, and null removes it.
  static Json WithUpdate(Json value, const Json& update) {
    // For example, {"a": {"x": 1}} with the update {"a/x": null, "b/c": 2} becomes {"a": {}, "b":
    // {"c": 2}}.
    if (!value.is_structured()) value = Json::object();
    for (const auto& [path, child] : update.items()) {
      Json* node = &value;
      const std::vector<std::string> keys = SplitPath(path);
      for (const std::string& key : keys) {
        // Compared by address, because a path such as "a/a" repeats a key and the text would match
        // too early.
        if (&key == &keys.back() && child.is_null()) {
          if (node->is_object()) node->erase(key);
          break;
        }
        // A JSON array cannot be indexed by a text key, so it is turned into an object first:
        // [null, "p"] becomes {"1": "p"}.
        if (node->is_array()) {
          Json object = Json::object();
          for (size_t i = 0; i < node->size(); ++i) {
            if (!(*node)[i].is_null()) object[std::to_string(i)] = (*node)[i];
          }
          *node = std::move(object);
        } else if (!node->is_object()) {
          *node = Json::object();
        }
        node = &(*node)[key];
        if (&key == &keys.back()) *node = child;
      }
    }
    return value;
  }

  static std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> keys;
    for (size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/')) {
      keys.emplace_back(path.substr(0, slash));
      path.remove_prefix(slash + 1);
    }
    keys.emplace_back(path);
    return keys;
  }

  DatabaseRef node;
  Transform transform;
  Owner owner;
  Callback done;
  bool isUpdate = false;
  int tries = 0;
  std::optional<Json> after;  // an update's: the node as it is once the update is written
};

void DatabaseRef::Transact(Transform transform, const Owner& owner, Callback done) const {
  const Transaction transaction{*this, std::move(transform), owner, std::move(done)};
  database->Enqueue({.method = "GET", .path = path, .token = token, .done = transaction});
}

void DatabaseRef::TransactUpdate(Transform transform, const Owner& owner, Callback done) const {
  const Transaction transaction{*this, std::move(transform), owner, std::move(done), true};
  // The read is marked to last as well as the write that follows it, or FlushAtQuit would drop the
  // transaction before it could write.
  database->Enqueue({.method = "GET", .path = path, .token = token, .lastsToQuit = true, .done = transaction});
}

// Nothing is enqueued, so the watch has no place in the order of operations and IsIdle takes no
// account of it.
std::unique_ptr<DatabaseWatch> DatabaseRef::Watch(std::function<void(const Json&)> onValue) const {
  return std::make_unique<DatabaseWatch>(CloudDatabase::UrlOf(path), token, std::move(onValue));
}

bool IsValidKey(std::string_view key) { return !key.empty() && std::ranges::none_of(key, IsForbiddenInKey); }

std::string EscapeKey(std::string_view text) {
  std::string key;
  // "%" is escaped as well to keep results distinct: "a.b" gives "a%2Eb", while the text "a%2Eb"
  // gives "a%252Eb".
  for (char c : text) key += IsForbiddenInKey(c) || c == '%' ? fmt::format("%{:02X}", int{c}) : std::string(1, c);
  return key;
}

std::optional<std::string> TextOf(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number() || value.is_boolean()) return value.dump();
  return std::nullopt;
}

std::optional<int> IntOf(const Json& value) {
  const std::string text = TextOf(value).value_or("");
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text has to be a number that fits: 3 and "3" give 3, while "3.0", " 3", "+3" and an
  // empty text give none.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

StoredCount CountOf(const Json& value) {
  using Kind = StoredCount::Kind;
  if (value.is_null()) return {};
  if (value.is_number_integer()) {
    // Unsigned values are compared as such, since one above the signed 64-bit range would wrap:
    // the largest would read as -1 and seem to fit.
    const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                                 : std::in_range<int>(value.get<std::int64_t>());
    return fits ? StoredCount{Kind::Whole, static_cast<int>(value.get<std::int64_t>())} : StoredCount{Kind::OutOfRange};
  }
  double number = 0;
  if (value.is_number_float()) {
    number = value.get<double>();
  } else if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Trailing text is ruled out before the range is looked at, so "5 apples" is not a count but
    // "1e999" is out of range.
    if (text.empty() || error == std::errc::invalid_argument || end != text.data() + text.size())
      return {Kind::NotACount};
    if (error == std::errc::result_out_of_range) return {Kind::OutOfRange};
  } else {
    return {Kind::NotACount};
  }
  // Catches fractions such as 2.5, and also "inf" and "nan", which from_chars accepts as numbers.
  if (!std::isfinite(number) || number != std::trunc(number)) return {Kind::NotACount};
  // Tested before the cast, because converting a double that an int cannot hold is undefined.
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return {Kind::OutOfRange};
  return {Kind::Whole, static_cast<int>(number)};
}

std::optional<bool> BoolOf(const Json& value) {
  std::string text = TextOf(value).value_or("");
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Numbers are not taken for truth values: 1 and "1" both give none.
  if (text != "true" && text != "false") return std::nullopt;
  return text == "true";
}

std::vector<std::pair<std::string, Json>> ChildrenOf(const Json& node) {
  std::vector<std::pair<std::string, Json>> children;
  if (!node.is_structured()) return children;
  for (const auto& child : node.items()) {
    // An array's keys are its indices as text, and nulls are gaps: [null, "p"] gives the single
    // child "1".
    if (!child.value().is_null()) children.emplace_back(child.key(), child.value());
  }
  return children;
}

}  // namespace services
