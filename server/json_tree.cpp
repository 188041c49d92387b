#include "server/json_tree.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "server/refusal.h"
#include "server/secrets.h"

namespace backend {
namespace {

using nlohmann::json;

constexpr char kSchema[] = R"(
  CREATE TABLE IF NOT EXISTS leaves(path TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
  CREATE TABLE IF NOT EXISTS record_totals(
    record TEXT PRIMARY KEY, leaves INTEGER NOT NULL, bytes INTEGER NOT NULL) WITHOUT ROWID;)";
// A leaf's bytes: those of its path and of its value.
constexpr char kLeafBytes[] = "LENGTH(CAST(path AS BLOB)) + LENGTH(CAST(value AS BLOB))";
// One read answers with at most this, so that a reader who does not read holds a bounded amount.
constexpr size_t kMaxReadBytes = 32 << 20;
constexpr size_t kMaxLeavesPerWrite = 50'000;
// A watcher that falls further behind than this is ended, so that a slow reader costs the writers nothing.
constexpr size_t kMaxUnsent = 64;
constexpr size_t kMaxUnsentLeaves = 200'000;
constexpr std::string_view kPlayers = "Users/";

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

// The keys of a path text.
std::vector<std::string> KeysOf(std::string_view text) {
  std::vector<std::string> keys;
  for (size_t slash = text.find('/'); slash != std::string_view::npos; slash = text.find('/')) {
    keys.emplace_back(text.substr(0, slash));
    text.remove_prefix(slash + 1);
  }
  return keys;
}

// Puts `value` at `keys` below `node`, making objects of whatever lies on the way.
void SetAt(json& node, const std::vector<std::string>& keys, json value) {
  json* at = &node;
  for (const std::string& key : keys) {
    if (!at->is_object()) *at = json::object();
    at = &(*at)[key];
  }
  *at = std::move(value);
}

// Removes what lies at `keys` below `node`, and every object that is left empty by it: none is stored.
void EraseAt(json& node, const std::vector<std::string>& keys) {
  std::vector<json*> route{&node};
  for (const std::string& key : keys) {
    json& parent = *route.back();
    if (!parent.is_object() || !parent.contains(key)) return;
    route.push_back(&parent[key]);
  }
  *route.back() = nullptr;
  for (size_t depth = keys.size(); depth > 0; --depth) {
    json& parent = *route[depth - 1];
    if (!route[depth]->is_null() && !(route[depth]->is_object() && route[depth]->empty())) return;
    parent.erase(keys[depth - 1]);
  }
  if (node.is_object() && node.empty()) node = nullptr;
}

// The player's record that holds `path`, when it is within one.
std::optional<std::string> RecordOf(const NodePath& path) {
  const std::string& text = path.Text();
  if (!text.starts_with(kPlayers)) return std::nullopt;
  const size_t end = text.find('/', kPlayers.size());
  if (end == std::string::npos) return std::nullopt;
  return text.substr(0, end + 1);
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

JsonTree::JsonTree(const std::filesystem::path& file, RecordCaps caps)
    : caps(caps), store(file, kSchema), reader(file, kSchema) {}

// On a connection of its own, which sees the last write that was committed: a write in progress holds no read.
std::string JsonTree::Read(const NodePath& path) {
  const std::scoped_lock lock(readerMutex);
  json root = ReadStored(path, reader);
  RestoreArrays(root);
  return root.dump();
}

std::string JsonTree::ReadLocked(const NodePath& path) {
  json root = ReadStored(path, store);
  RestoreArrays(root);
  return root.dump();
}

json JsonTree::ReadStored(const NodePath& path, Sqlite& from) {
  json root;
  size_t bytes = 0;
  from.Run("SELECT path, value FROM leaves WHERE path >= ? AND path < ?", {path.Text(), EndOf(path)},
           [&](Sqlite::Row row) {
             bytes += row[0].size() + row[1].size();
             if (bytes > kMaxReadBytes)
               throw Refusal(kPayloadTooLarge, "the value is too large to read at once; read a part of it");
             json* node = &root;
             for (std::string_view rest = row[0].substr(path.Text().size()); !rest.empty();) {
               const size_t slash = rest.find('/');
               node = &(*node)[std::string(rest.substr(0, slash))];
               rest.remove_prefix(slash + 1);
             }
             *node = json::parse(row[1]);
           });
  return root;
}

bool JsonTree::Write(std::vector<Replacement> replacements, const std::optional<Precondition>& precondition) {
  std::ranges::sort(replacements, {}, [](const Replacement& r) -> const std::string& { return r.path.Text(); });
  const auto overlap = [](const Replacement& a, const Replacement& b) { return a.path.Contains(b.path); };
  if (std::ranges::adjacent_find(replacements, overlap) != replacements.end())
    throw Refusal(kBadRequest, "one path of the update lies inside another");

  size_t leaves = 0;
  for (const Replacement& replacement : replacements) leaves += replacement.leaves.size();
  if (leaves > kMaxLeavesPerWrite) throw Refusal(kPayloadTooLarge, "too many values in one write");

  const auto write = std::make_shared<const std::vector<Replacement>>(std::move(replacements));

  const std::scoped_lock lock(mutex);
  bool allowed = true;
  store.Transaction([&] {
    allowed = !precondition || EtagOf(ReadLocked(precondition->path)) == precondition->etag;
    if (!allowed) return;
    WriteState state;
    for (const Replacement& replacement : *write) Apply(replacement, state);
    CheckAndStoreTotals(state);
  });
  if (allowed) Notify(write);
  return allowed;
}

JsonTree::Totals& JsonTree::TotalsOf(const std::string& record, WriteState& state) {
  const auto [entry, added] = state.records.try_emplace(record);
  Totals& totals = entry->second;
  if (!added) return totals;
  // Counted once, the first time that a record is written after it was made or the table was added.
  bool known = false;
  const auto take = [&](Sqlite::Row row) {
    totals.values = std::stoll(std::string(row[0]));
    totals.bytes = std::stoll(std::string(row[1]));
    known = true;
  };
  store.Run("SELECT leaves, bytes FROM record_totals WHERE record = ?", {record}, take);
  if (!known) {
    static const std::string count =
        fmt::format("SELECT COUNT(*), TOTAL({}) FROM leaves WHERE path >= ? AND path < ?", kLeafBytes);
    store.Run(count.c_str(), {record, record + '\xFF'}, [&](Sqlite::Row row) {
      totals.values = std::stoll(std::string(row[0]));
      totals.bytes = static_cast<int64_t>(std::stod(std::string(row[1])));
    });
  }
  totals.valuesBefore = totals.values;
  totals.bytesBefore = totals.bytes;
  return totals;
}

void JsonTree::Apply(const Replacement& replacement, WriteState& state) {
  const std::optional<std::string> record = RecordOf(replacement.path);
  Totals* totals = record ? &TotalsOf(*record, state) : nullptr;
  // Above every record, as only staff may write: they are counted again when next written.
  if (!record)
    store.Run("DELETE FROM record_totals WHERE record >= ? AND record < ?",
              {replacement.path.Text(), EndOf(replacement.path)});

  static const std::string removeRange =
      fmt::format("DELETE FROM leaves WHERE path >= ? AND path < ? RETURNING {}", kLeafBytes);
  static const std::string removeOne = fmt::format("DELETE FROM leaves WHERE path = ? RETURNING {}", kLeafBytes);
  const auto removed = [&](Sqlite::Row row) {
    if (!totals) return;
    --totals->values;
    totals->bytes -= std::stoll(std::string(row[0]));
  };
  store.Run(removeRange.c_str(), {replacement.path.Text(), EndOf(replacement.path)}, removed);
  if (!replacement.leaves.empty()) {
    // A node that gains children stops being a leaf. Each ancestor is looked at once in a write, however many of its
    // descendants the write replaces.
    ForEachAncestor(replacement.path, [&](std::string_view ancestor) {
      if (!state.cleared.emplace(ancestor).second) return;
      store.Run(removeOne.c_str(), {ancestor}, [&](Sqlite::Row row) {
        if (record && ancestor.size() >= record->size()) removed(row);
      });
    });
  }
  for (const auto& [path, value] : replacement.leaves) {
    store.Run("INSERT INTO leaves VALUES(?, ?)", {path, value});
    if (totals) {
      ++totals->values;
      totals->bytes += static_cast<int64_t>(path.size() + value.size());
    }
  }
}

void JsonTree::CheckAndStoreTotals(const WriteState& state) {
  for (const auto& [record, totals] : state.records) {
    // A record that is over a cap already may still shrink, or stay as large.
    if (totals.values > static_cast<int64_t>(caps.values) && totals.values > totals.valuesBefore)
      throw Refusal(kPayloadTooLarge, fmt::format("a player's record holds at most {} values", caps.values));
    if (totals.bytes > static_cast<int64_t>(caps.bytes) && totals.bytes > totals.bytesBefore)
      throw Refusal(kPayloadTooLarge, fmt::format("a player's record holds at most {} bytes", caps.bytes));
    store.Run("REPLACE INTO record_totals VALUES(?, ?, ?)",
              {record, std::to_string(totals.values), std::to_string(totals.bytes)});
  }
}

// Hands each watch that the write reached the parts of it that did, without reading anything: the watch's reader
// works out the new value on its own thread.
void JsonTree::Notify(const std::shared_ptr<const std::vector<Replacement>>& write) {
  std::set<Watch*> touched;
  for (size_t index = 0; index < write->size(); ++index) {
    const Replacement& replacement = (*write)[index];
    const auto touch = [&](auto first, auto last) {
      for (; first != last; ++first) {
        Watch& watch = *first->second;
        touched.insert(&watch);
        if (watch.behind) continue;
        watch.unsent.push_back({write, index});
        watch.unsentLeaves += replacement.leaves.size();
        if (watch.unsent.size() > kMaxUnsent || watch.unsentLeaves > kMaxUnsentLeaves) {
          watch.behind = true;
          watch.unsent.clear();
        }
      }
    };
    touch(watches.lower_bound(replacement.path.Text()), watches.lower_bound(EndOf(replacement.path)));
    ForEachAncestor(replacement.path, [&](std::string_view ancestor) {
      touch(watches.lower_bound(ancestor), watches.upper_bound(ancestor));
    });
  }
  for (Watch* watch : touched) watch->changed.notify_one();
}

void JsonTree::EndWatches() {
  const std::scoped_lock lock(mutex);
  watchesEnded = true;
  for (const auto& [path, watch] : watches) watch->changed.notify_one();
}

JsonTree::Watch::Watch(JsonTree& tree, NodePath path) : tree(tree), path(std::move(path)) {
  const std::scoped_lock lock(tree.mutex);
  value = tree.ReadStored(this->path, tree.store);
  entry = tree.watches.emplace(this->path.Text(), this);
}

JsonTree::Watch::~Watch() {
  const std::scoped_lock lock(tree.mutex);
  tree.watches.erase(entry);
}

bool JsonTree::Watch::Ended() {
  const std::scoped_lock lock(tree.mutex);
  return behind || tree.watchesEnded;
}

std::optional<std::string> JsonTree::Watch::Next(std::chrono::milliseconds patience) {
  const auto giveUpAt = std::chrono::steady_clock::now() + patience;
  for (;;) {
    std::deque<Change> changes;
    {
      std::unique_lock lock(tree.mutex);
      const bool woken = changed.wait_until(
          lock, giveUpAt, [this] { return !sentAny || !unsent.empty() || behind || tree.watchesEnded; });
      if (!woken || behind || tree.watchesEnded) return std::nullopt;
      changes.swap(unsent);
      unsentLeaves = 0;
    }
    const std::string& own = path.Text();
    for (const Change& change : changes) {
      const Replacement& replacement = (*change.write)[change.index];
      if (replacement.path.Contains(path)) {
        value = nullptr;
      } else {
        EraseAt(value, KeysOf(std::string_view(replacement.path.Text()).substr(own.size())));
      }
      for (const auto& [leaf, text] : replacement.leaves) {
        if (leaf.starts_with(own)) SetAt(value, KeysOf(std::string_view(leaf).substr(own.size())), json::parse(text));
      }
    }
    json shown = value;
    RestoreArrays(shown);
    std::string text = shown.dump();
    if (sentAny && text == latest) continue;
    sentAny = true;
    latest = text;
    return text;
  }
}

}  // namespace backend
