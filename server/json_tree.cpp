#include "server/json_tree.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "server/refusal.h"
#include "server/secrets.h"

namespace backend {
namespace {

using nlohmann::json;

constexpr char kSchema[] =
    "CREATE TABLE IF NOT EXISTS leaves(path TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID";
constexpr size_t kMaxLeavesPerWrite = 50'000;
// A watcher that falls further behind than this skips values; it always gets the latest.
constexpr size_t kMaxUnsent = 64;

void Flatten(const NodePath& path, const json& value, std::vector<std::pair<std::string, std::string>>& leaves) {
  if (value.is_structured()) {
    for (const auto& child : value.items()) Flatten(path.Child(child.key()), child.value(), leaves);
  } else if (!value.is_null()) {
    if (leaves.size() == kMaxLeavesPerWrite) throw Refusal(kPayloadTooLarge, "too many values in one write");
    leaves.emplace_back(path.Text(), value.dump());
  }
}

// Sorts after the text of every descendant of `path`, and before every later node: no UTF-8 text holds this byte.
std::string EndOf(const NodePath& path) { return path.Text() + '\xFF'; }

void ForEachAncestor(const NodePath& path, const auto& visit) {
  const std::string_view text = path.Text();
  for (size_t length = 0; length < text.size(); length = text.find('/', length) + 1) visit(text.substr(0, length));
}

// Turns every object whose keys are exactly "0" to "n-1" back into an array.
void RestoreArrays(json& node) {
  if (!node.is_object()) return;
  for (json& child : node) RestoreArrays(child);
  for (size_t i = 0; i < node.size(); ++i) {
    if (!node.contains(std::to_string(i))) return;
  }
  json array = json::array();
  for (size_t i = 0; i < node.size(); ++i) array.push_back(std::move(node[std::to_string(i)]));
  node = std::move(array);
}

}  // namespace

Replacement::Replacement(NodePath path, const json& value) : path(std::move(path)) {
  Flatten(this->path, value, leaves);
}

std::string EtagOf(std::string_view json) { return '"' + Sha256Hex(json) + '"'; }

JsonTree::JsonTree(const std::filesystem::path& file) : store(file, kSchema) {}

std::string JsonTree::Read(const NodePath& path) {
  const std::scoped_lock lock(mutex);
  return ReadLocked(path);
}

std::string JsonTree::ReadLocked(const NodePath& path) {
  json root;
  store.Run("SELECT path, value FROM leaves WHERE path >= ? AND path < ?", {path.Text(), EndOf(path)},
            [&](Sqlite::Row row) {
              json* node = &root;
              for (std::string_view rest = row[0].substr(path.Text().size()); !rest.empty();) {
                const size_t slash = rest.find('/');
                node = &(*node)[std::string(rest.substr(0, slash))];
                rest.remove_prefix(slash + 1);
              }
              *node = json::parse(row[1]);
            });
  RestoreArrays(root);
  return root.dump();
}

bool JsonTree::Write(std::vector<Replacement> replacements, const std::optional<Precondition>& precondition) {
  std::ranges::sort(replacements, {}, [](const Replacement& r) -> const std::string& { return r.path.Text(); });
  const auto overlap = [](const Replacement& a, const Replacement& b) { return a.path.Contains(b.path); };
  if (std::ranges::adjacent_find(replacements, overlap) != replacements.end())
    throw Refusal(kBadRequest, "one path of the update lies inside another");

  size_t leaves = 0;
  for (const Replacement& replacement : replacements) leaves += replacement.leaves.size();
  if (leaves > kMaxLeavesPerWrite) throw Refusal(kPayloadTooLarge, "too many values in one write");

  const std::scoped_lock lock(mutex);
  bool allowed = true;
  store.Transaction([&] {
    allowed = !precondition || EtagOf(ReadLocked(precondition->path)) == precondition->etag;
    if (!allowed) return;
    for (const Replacement& replacement : replacements) Apply(replacement);
  });
  if (allowed) Notify(replacements);
  return allowed;
}

void JsonTree::Apply(const Replacement& replacement) {
  store.Run("DELETE FROM leaves WHERE path >= ? AND path < ?", {replacement.path.Text(), EndOf(replacement.path)});
  if (replacement.leaves.empty()) return;
  // A node that gains children stops being a leaf.
  ForEachAncestor(replacement.path,
                  [&](std::string_view ancestor) { store.Run("DELETE FROM leaves WHERE path = ?", {ancestor}); });
  for (const auto& [path, value] : replacement.leaves) store.Run("INSERT INTO leaves VALUES(?, ?)", {path, value});
}

void JsonTree::Notify(const std::vector<Replacement>& replacements) {
  std::set<Watch*> touched;
  const auto touch = [&](auto first, auto last) {
    for (; first != last; ++first) touched.insert(first->second);
  };
  for (const Replacement& replacement : replacements) {
    touch(watches.lower_bound(replacement.path.Text()), watches.lower_bound(EndOf(replacement.path)));
    ForEachAncestor(replacement.path, [&](std::string_view ancestor) {
      touch(watches.lower_bound(ancestor), watches.upper_bound(ancestor));
    });
  }
  for (Watch* watch : touched) {
    std::string value = ReadLocked(watch->path);
    if (value == watch->latest) continue;
    watch->latest = value;
    if (watch->unsent.size() == kMaxUnsent) watch->unsent.pop_front();
    watch->unsent.push_back(std::move(value));
    watch->changed.notify_one();
  }
}

void JsonTree::EndWatches() {
  const std::scoped_lock lock(mutex);
  watchesEnded = true;
  for (const auto& [path, watch] : watches) watch->changed.notify_one();
}

JsonTree::Watch::Watch(JsonTree& tree, NodePath path) : tree(tree), path(std::move(path)) {
  const std::scoped_lock lock(tree.mutex);
  latest = tree.ReadLocked(this->path);
  unsent.push_back(latest);
  entry = tree.watches.emplace(this->path.Text(), this);
}

JsonTree::Watch::~Watch() {
  const std::scoped_lock lock(tree.mutex);
  tree.watches.erase(entry);
}

std::optional<std::string> JsonTree::Watch::Next(std::chrono::milliseconds patience) {
  std::unique_lock lock(tree.mutex);
  changed.wait_for(lock, patience, [this] { return !unsent.empty() || tree.watchesEnded; });
  if (unsent.empty()) return std::nullopt;
  std::string value = std::move(unsent.front());
  unsent.pop_front();
  return value;
}

}  // namespace backend
