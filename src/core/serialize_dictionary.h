// A map that is stored as two parallel lists.
#pragma once

#include <map>
#include <vector>

template <class K, class V>
struct SerializeDictionary : std::map<K, V> {
  std::vector<K> keys;
  std::vector<V> values;

  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    for (const auto& [key, value] : *this) {
      keys.push_back(key);
      values.push_back(value);
    }
  }

  void OnAfterDeserialize() {
    this->clear();
    // A value list shorter than the key list throws std::out_of_range here. When a key is
    // repeated, its first value stays and later ones are ignored.
    for (std::size_t i = 0; i < keys.size(); ++i) this->emplace(keys[i], values.at(i));
  }
};
