/*
 * Keeps preferences in a map whose entries hold either an int or a text. Reading a key as the
 * other type finds nothing, though HasKey still reports it, and setting it replaces both value and
 * type. While writes are made to fail, sets and deletes return before touching anything, so
 * earlier values stay readable.
 */
#include "platform/storage/MemoryPreferenceStore.h"

namespace tandem::platform {

std::optional<int> MemoryPreferenceStore::GetInt(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return std::nullopt;
}

std::optional<std::string> MemoryPreferenceStore::GetString(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::nullopt;
}

bool MemoryPreferenceStore::SetInt(std::string_view key, int value) {
  if (failWrites_) return false;
  // Counts accepted sets, even of an unchanged value; deletes are not counted.
  ++writeCount_;
  values_.insert_or_assign(std::string(key), value);
  return true;
}

bool MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
  if (failWrites_) return false;
  ++writeCount_;
  values_.insert_or_assign(std::string(key), std::string(value));
  return true;
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const { return values_.contains(key); }

bool MemoryPreferenceStore::DeleteKey(std::string_view key) {
  if (failWrites_) return false;
  const auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  // Deleting an absent key is a success.
  return true;
}

}  // namespace tandem::platform
