#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <utility>

namespace tandem::platform {

/// A map with a size bound that forgets the entry used longest ago when it is full.
/// Values are destroyed on eviction, so a value that owns a texture frees it then.
template <class Key, class Value>
class LruCache {
 public:
  explicit LruCache(std::size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

  /// The value under `key`, now the most recently used; null when absent.
  [[nodiscard]] Value* Find(const Key& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->second;
  }

  /// Stores `value` under `key` (replacing any), evicting the least recently used entry
  /// when the bound is reached.
  Value& Insert(const Key& key, Value value) {
    if (const auto it = index_.find(key); it != index_.end()) {
      entries_.erase(it->second);
      index_.erase(it);
    }
    while (entries_.size() >= capacity_) {
      index_.erase(entries_.back().first);
      entries_.pop_back();
    }
    entries_.emplace_front(key, std::move(value));
    index_.emplace(key, entries_.begin());
    return entries_.front().second;
  }

  [[nodiscard]] std::size_t Size() const { return entries_.size(); }
  [[nodiscard]] std::size_t Capacity() const { return capacity_; }
  void Clear() {
    index_.clear();
    entries_.clear();
  }

 private:
  using Entries = std::list<std::pair<Key, Value>>;
  std::size_t capacity_;
  Entries entries_;
  std::map<Key, typename Entries::iterator> index_;
};

}  // namespace tandem::platform
