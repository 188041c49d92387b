// The realtime JSON database: one tree, stored as a row per leaf, so that a write costs the same however large the tree
// is. Nulls and empty objects are not stored; an array is the children "0", "1", ... Safe on any thread.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "server/node_path.h"
#include "server/sqlite.h"

namespace backend {

// The new value of one node, checked and taken apart into its leaves. A bad key or depth throws a Refusal.
struct Replacement {
  Replacement(NodePath path, const nlohmann::json& value);

  NodePath path;
  std::vector<std::pair<std::string, std::string>> leaves;  // path text, JSON text
};

// Lets a write happen only while the node at `path` still has the value that `etag` names.
struct Precondition {
  NodePath path;
  std::string etag;
};

std::string EtagOf(std::string_view json);

// What each player's record, Users/UID, may hold. A write that would take a record past either is refused, unless the
// record is past it already and the write does not make it larger.
struct RecordCaps {
  size_t values = 20'000;
  size_t bytes = 2 << 20;  // of its values and their paths
};

class JsonTree {
 public:
  // Follows one node for as long as it exists, which must not be longer than the tree does.
  class Watch {
   public:
    Watch(JsonTree& tree, NodePath path);
    ~Watch();

    // The node's value as JSON text: first the present one, then each new one. None when `patience` runs out, and at
    // once once the watch has ended.
    std::optional<std::string> Next(std::chrono::milliseconds patience);
    // After EndWatches, and once its reader has fallen so far behind that it must start again from the present value.
    bool Ended();

   private:
    friend JsonTree;
    // One replacement of a write that reached the node, shared with the other watches that it reached.
    struct Change {
      std::shared_ptr<const std::vector<Replacement>> write;
      size_t index;
    };

    JsonTree& tree;
    NodePath path;
    std::multimap<std::string, Watch*, std::less<>>::iterator entry;
    nlohmann::json value;  // the reader's, as stored: no arrays
    std::string latest;
    bool sentAny = false;
    // The store's, under its lock.
    std::deque<Change> unsent;
    size_t unsentLeaves = 0;
    bool behind = false;
    std::condition_variable changed;
  };

  explicit JsonTree(const std::filesystem::path& file, RecordCaps caps = {});

  // JSON text; "null" where there is nothing.
  std::string Read(const NodePath& path);
  // Makes all the replacements or none. False when the precondition does not hold; overlapping paths throw a Refusal.
  bool Write(std::vector<Replacement> replacements, const std::optional<Precondition>& precondition = {});
  void EndWatches();

 private:
  std::string ReadLocked(const NodePath& path);
  nlohmann::json ReadStored(const NodePath& path, Sqlite& from);
  struct Totals {
    int64_t values = 0, bytes = 0;
    int64_t valuesBefore = 0, bytesBefore = 0;
  };
  // What one write has done so far to each record that it reaches, and the ancestors whose leaves it has removed.
  struct WriteState {
    std::map<std::string, Totals> records;
    std::set<std::string, std::less<>> cleared;
  };
  Totals& TotalsOf(const std::string& record, WriteState& state);
  void Apply(const Replacement& replacement, WriteState& state);
  void CheckAndStoreTotals(const WriteState& state);
  void Notify(const std::shared_ptr<const std::vector<Replacement>>& write);

  RecordCaps caps;
  std::mutex mutex;  // for the writes, the watches and `store`
  Sqlite store;
  std::mutex readerMutex;
  Sqlite reader;                                            // for plain reads
  std::multimap<std::string, Watch*, std::less<>> watches;  // by path text
  bool watchesEnded = false;
};

}  // namespace backend
