// A loaded table: its rows in file order, found by key.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

// A row of a table, or none. It keeps its row alive, so it may be held across a chapter change; dereferencing none
// throws.
template <class Row>
class RowRef {
 public:
  RowRef() = default;
  RowRef(std::nullptr_t) {}
  explicit RowRef(std::shared_ptr<const Row> row) : row(std::move(row)) {}
  // A row that belongs to no table.
  explicit RowRef(Row loose) : row(std::make_shared<const Row>(std::move(loose))) {}

  explicit operator bool() const { return row != nullptr; }
  bool operator==(const RowRef&) const = default;

  const Row* Get() const { return row.get(); }
  const Row* operator->() const { return &**this; }
  const Row& operator*() const {
    if (!row) throw std::out_of_range("a table row that does not exist was used");
    return *row;
  }

 private:
  std::shared_ptr<const Row> row;
};

template <class Row>
class RowTable {
 public:
  explicit RowTable(const char* name) : name(name) {}
  RowTable(const RowTable&) = delete;
  RowTable& operator=(const RowTable&) = delete;

  int Count() const { return static_cast<int>(rows->size()); }
  bool Empty() const { return rows->empty(); }
  bool Contains(int key) const { return byKey.contains(key); }

  RowRef<Row> Find(int key) const {
    const auto found = byKey.find(key);
    return found == byKey.end() ? RowRef<Row>() : RowRef<Row>(std::shared_ptr<const Row>(rows, found->second));
  }

  // Throws, naming the table and the key, when there is no such row.
  const Row& At(int key) const {
    const auto found = byKey.find(key);
    if (found == byKey.end()) throw std::out_of_range(std::string(name) + " has no row " + std::to_string(key));
    return *found->second;
  }
  const Row& operator[](int key) const { return At(key); }

  auto begin() const { return rows->cbegin(); }
  auto end() const { return rows->cend(); }

  // False, and nothing changes, when the key is taken.
  bool Add(Row row) {
    const auto [entry, isNew] = byKey.try_emplace(row.NUM(), nullptr);
    if (isNew) entry->second = &rows->emplace_back(std::move(row));
    return isNew;
  }

  void Clear() {
    rows = std::make_shared<std::deque<Row>>();
    byKey.clear();
  }

 private:
  const char* name;
  std::shared_ptr<std::deque<Row>> rows = std::make_shared<std::deque<Row>>();
  std::unordered_map<int, const Row*> byKey;
};
