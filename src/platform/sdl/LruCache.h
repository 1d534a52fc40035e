#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <list>
#include <map>
#include <utility>

namespace tandem::platform {

/// A map with a bound on its entries and on their summed cost (say, bytes) that forgets
/// the entry used longest ago when either is reached. Values are destroyed on eviction,
/// so a value that owns a texture frees it then. Once rounds are counted (NextRound), the
/// entries used in the current round are never evicted: a frame that needs more than the
/// bounds keeps all it drew instead of making some of it again on every frame.
template <class Key, class Value>
class LruCache {
 public:
  explicit LruCache(std::size_t capacity, std::size_t costBound = std::numeric_limits<std::size_t>::max())
      : capacity_(capacity > 0 ? capacity : 1), costBound_(costBound) {}

  /// The value under `key`, now the most recently used; null when absent.
  [[nodiscard]] Value* Find(const Key& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    it->second->round = round_;
    return &it->second->value;
  }

  /// Whether `key` is held; leaves the order of use alone.
  [[nodiscard]] bool Contains(const Key& key) const { return index_.contains(key); }

  /// Stores `value` under `key` (replacing any), evicting the least recently used entries
  /// of earlier rounds while a bound would be passed.
  Value& Insert(const Key& key, Value value, std::size_t cost = 1) {
    if (const auto it = index_.find(key); it != index_.end()) Erase(it);
    while (!entries_.empty() && !InCurrentRound(entries_.back()) &&
           (entries_.size() >= capacity_ || cost > costBound_ - std::min(costBound_, cost_))) {
      Erase(index_.find(entries_.back().key));
    }
    entries_.push_front(Entry{key, std::move(value), cost, round_});
    index_.emplace(key, entries_.begin());
    cost_ += cost;
    return entries_.front().value;
  }

  /// Starts a new round (a frame, for a cache of what frames draw).
  void NextRound() { ++round_; }

  [[nodiscard]] std::size_t Size() const { return entries_.size(); }
  [[nodiscard]] std::size_t Capacity() const { return capacity_; }
  /// The summed cost of the entries held.
  [[nodiscard]] std::size_t Cost() const { return cost_; }
  void Clear() {
    index_.clear();
    entries_.clear();
    cost_ = 0;
  }

 private:
  struct Entry {
    Key key;
    Value value;
    std::size_t cost;
    std::uint64_t round;
  };
  using Entries = std::list<Entry>;

  [[nodiscard]] bool InCurrentRound(const Entry& entry) const { return round_ > 0 && entry.round == round_; }

  void Erase(typename std::map<Key, typename Entries::iterator>::iterator it) {
    cost_ -= it->second->cost;
    entries_.erase(it->second);
    index_.erase(it);
  }

  std::size_t capacity_;
  std::size_t costBound_;
  std::size_t cost_ = 0;
  std::uint64_t round_ = 0;
  Entries entries_;
  std::map<Key, typename Entries::iterator> index_;
};

}  // namespace tandem::platform
