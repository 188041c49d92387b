#include "services/cloud/database_ref.h"

#include <fmt/core.h>

#include <charconv>

#include "services/cloud/cloud_database.h"
#include "services/cloud/database_watch.h"

namespace services {
namespace {

constexpr int kMaxTransactionTries = 25;

bool IsForbiddenInKey(char c) {
  return static_cast<unsigned char>(c) < ' ' || c == '\x7F' || std::string_view(".$#[]/").find(c) != std::string::npos;
}

auto Reporting(const Owner& owner, DatabaseRef::Callback done) {
  return Tie(owner, [done = std::move(done)](const DatabaseResult& result, const std::string&) { Call(done, result); });
}

}  // namespace

DatabaseRef DatabaseRef::Child(std::string_view keys) const {
  if (keys.ends_with('/')) keys.remove_suffix(1);
  DatabaseRef child = *this;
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
  if (children.empty()) return Update(Json::object(), owner, std::move(done));
  CloudDatabase::Operation write{.method = "PATCH", .token = token, .isMirror = true};
  for (const auto& child : children.items()) write.body[Child(child.key()).path] = child.value();
  if (done) write.done = Reporting(owner, std::move(done));
  if (landed) write.landed = Tie(owner, std::move(landed));
  database->Enqueue(std::move(write));
}

// Is told the node's value, by the first read or by a write that met a conflict, and answers with the next write.
struct DatabaseRef::Transaction {
  void operator()(const DatabaseResult& result, const std::string& etag) const {
    if (!owner.Exists()) return;
    const bool hasValue = tries == 0 ? static_cast<bool>(result) : result.status == DatabaseStatus::Aborted;
    if (!hasValue) return Call(done, result);
    if (tries == kMaxTransactionTries || etag.empty()) return Call(done, DatabaseResult{DatabaseStatus::Refused});

    std::optional<Json> value = transform(result.value);
    if (!value) return Call(done, DatabaseResult{DatabaseStatus::Aborted, result.value});
    node.database->Enqueue({.method = "PUT",
                            .path = node.path,
                            .token = node.token,
                            .body = *std::move(value),
                            .ifMatch = etag,
                            .done = Transaction{node, transform, owner, done, tries + 1}});
  }

  DatabaseRef node;
  Transform transform;
  Owner owner;
  Callback done;
  int tries = 0;
};

void DatabaseRef::Transact(Transform transform, const Owner& owner, Callback done) const {
  const Transaction transaction{*this, std::move(transform), owner, std::move(done)};
  database->Enqueue({.method = "GET", .path = path, .token = token, .done = transaction});
}

std::unique_ptr<DatabaseWatch> DatabaseRef::Watch(std::function<void(const Json&)> onValue) const {
  return std::make_unique<DatabaseWatch>(CloudDatabase::UrlOf(path), token, std::move(onValue));
}

bool IsValidKey(std::string_view key) { return !key.empty() && std::ranges::none_of(key, IsForbiddenInKey); }

std::string EscapeKey(std::string_view text) {
  std::string key;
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
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

std::optional<bool> BoolOf(const Json& value) {
  std::string text = TextOf(value).value_or("");
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (text != "true" && text != "false") return std::nullopt;
  return text == "true";
}

std::vector<std::pair<std::string, Json>> ChildrenOf(const Json& node) {
  std::vector<std::pair<std::string, Json>> children;
  if (!node.is_structured()) return children;
  for (const auto& child : node.items()) {
    if (!child.value().is_null()) children.emplace_back(child.key(), child.value());
  }
  return children;
}

}  // namespace services
