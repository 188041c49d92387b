// Picks among items, each as often as its share of the weights. A misuse throws before anything changes.
#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/os/random.h"

// Items sit in a plain list, so look-ups, sums and picks each walk it. Two rules hold throughout:
// no item is in it twice, and each weight is above 0. T needs == for the look-ups and has to be
// copyable, as a pick returns a copy.
template <class T>
class WeightedRandomPicker {
 public:
  using Weights = std::vector<std::pair<T, double>>;  // in the order added

  WeightedRandomPicker() : WeightedRandomPicker(Random::Range(0, std::numeric_limits<int>::max())) {}
  explicit WeightedRandomPicker(int seed) { ReSeed(seed); }

  // The same seed followed by the same calls repeats the picks, but only with the same standard
  // library, as the standard does not fix how uniform_real_distribution computes its values.
  void ReSeed(int seed) { generator.seed(static_cast<unsigned>(seed)); }

  void Add(T item, double weight) {
    // IndexOf gives the list's size for an absent item, so anything smaller is a duplicate.
    if (IndexOf(item) < weights.size())
      throw std::invalid_argument(fmt::format("이미 [{0}] 아이템이 존재합니다.", Describe(item)));
    CheckValidWeight(weight);
    weights.emplace_back(std::move(item), weight);
  }
  void Add(const Weights& pairs) {
    for (const auto& [item, weight] : pairs) Add(item, weight);
  }
  void Remove(const T& item) { weights.erase(weights.begin() + IndexOfExisting(item)); }
  void ModifyWeight(const T& item, double weight) {
    const std::size_t index = IndexOfExisting(item);
    // Checked before the assignment, so a refused weight leaves the old one in place.
    CheckValidWeight(weight);
    weights[index].second = weight;
  }

  double SumOfWeights() const {
    double sum = 0;
    for (const auto& entry : weights) sum += entry.second;
    return sum;
  }
  double GetWeight(const T& item) const { return weights[IndexOfExisting(item)].second; }
  // The item's share of the whole: with weights 1 and 3 the shares are 0.25 and 0.75.
  double GetNormalizedWeight(const T& item) const { return GetWeight(item) / SumOfWeights(); }
  const Weights& GetItemDictReadonly() const { return weights; }
  Weights GetNormalizedItemDictReadonly() const {
    Weights normalized = weights;
    // The sum is taken once, before the first division; the loop changes only the copy.
    for (const double sum = SumOfWeights(); auto& entry : normalized) entry.second /= sum;
    return normalized;
  }

  // The distribution gives a number from 0 up to but not including 1, which is stretched to the
  // sum.
  T GetRandomPick() { return GetRandomPick(std::uniform_real_distribution<>()(generator) * SumOfWeights()); }
  // The first item whose running total of weights exceeds `value`, which is first kept within [0, sum).
  T GetRandomPick(double value) const {
    // With weights 1, 3 and 6 the value 3.5 passes the first total, 1, and falls below the second,
    // 4, so the second item is picked.
    const double sum = SumOfWeights();
    value = std::max(value, 0.0);
    if (value >= sum) value = KeptBelow(sum);
    double running = 0;
    for (const auto& [item, weight] : weights) {
      // Added in the same order as in SumOfWeights, so the last total equals the sum and a value
      // below the sum finds an item.
      running += weight;
      if (value < running) return item;
    }
    // Reached with an empty list, or with a value that is not a number, as every comparison with
    // that is false.
    throw std::logic_error(fmt::format("Unreachable - [Random Value : {0}, Current Value : {1}]", value, running));
  }

 private:
  static std::string Describe(const T& item) {
    // Keeps the class usable with a T that fmt cannot print; only the error texts then show "?".
    if constexpr (fmt::is_formattable<T>::value)
      return fmt::format("{}", item);
    else
      return "?";
  }
  // A hundred-millionth below the sum; from about 1.3e8 on that is lost to rounding, and the next lower double serves.
  static double KeptBelow(double sum) {
    const double below = sum - 0.00000001;
    return below < sum ? below : std::nextafter(sum, 0.0);
  }
  static void CheckValidWeight(double weight) {
    // Written as a negation so that NaN is refused too; `weight <= 0` would let it through.
    if (!(weight > 0)) throw std::invalid_argument("가중치 값은 0보다 커야 합니다.");
  }
  std::size_t IndexOf(const T& item) const {
    return std::find_if(weights.begin(), weights.end(), [&](const auto& w) { return w.first == item; }) -
           weights.begin();
  }
  std::size_t IndexOfExisting(const T& item) const {
    const std::size_t index = IndexOf(item);
    if (index == weights.size())
      throw std::invalid_argument(fmt::format("[{0}] 아이템이 목록에 존재하지 않습니다.", Describe(item)));
    return index;
  }

  Weights weights;
  std::mt19937 generator;
};
