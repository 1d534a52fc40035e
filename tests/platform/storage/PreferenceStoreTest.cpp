/*
 * Runs a table of write sequences against each way of opening a store and compares what is read
 * back. A test opens its store in a temporary folder of its own, applies the writes in order, may
 * close and reopen the store, and then asks for one key through the reading methods. A new backend
 * or a new sequence needs just one more row, since the two tables are combined.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

namespace tandem::platform {
namespace {

// Every backend must behave alike, so each round trip runs against each of them; the
// reopened SQLite variant closes the file between writing and reading.
struct Backend {
  const char* name;
  // Gets the test's own folder; the memory backend ignores it.
  std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path& folder)> open;
  // Useful only for a backend that keeps a file, since a store that lives in memory has nothing to
  // come back to.
  bool reopenBeforeReading;
};

std::unique_ptr<PreferenceStore> OpenSqlite(const std::filesystem::path& folder) {
  // Opening can fall back to a store in memory, and the round trips would then pass without
  // touching a file; hence the check that this one is persistent. The checks are EXPECTs because
  // ASSERT cannot be used in a function that returns a value.
  auto opened = SqlitePreferenceStore::Open(folder / "prefs.sqlite");
  EXPECT_TRUE(opened.persistent);
  EXPECT_FALSE(opened.message.has_value()) << *opened.message;
  // The move is needed: a member of a local variable is not moved by itself on return, and a
  // unique_ptr cannot be copied.
  return std::move(opened.store);
}

const Backend kBackends[] = {
    {"Memory", [](const std::filesystem::path&) { return std::make_unique<MemoryPreferenceStore>(); }, false},
    {"Sqlite", OpenSqlite, false},
    {"SqliteReopened", OpenSqlite, true},
};

// One step of a sequence. `number` matters only for Int and `text` only for Text; the other kinds
// ignore both.
struct Write {
  // EmptyView passes a view whose data pointer is null, unlike an empty std::string. Both must be
  // stored as empty text, not as a missing value.
  enum class Kind { Int, Text, EmptyView, Delete };
  Kind kind;
  std::string key;
  int number = 0;
  std::string text;
};

Write SetInt(std::string key, int value) { return {Write::Kind::Int, std::move(key), value, {}}; }
Write SetText(std::string key, std::string value) {
  return {Write::Kind::Text, std::move(key), 0, std::move(value)};
}
Write Delete(std::string key) { return {Write::Kind::Delete, std::move(key), 0, {}}; }

struct RoundTrip {
  const char* name;
  std::vector<Write> writes;
  std::string key;  // the key read back afterwards
  // At most one of the two is set, since a key holds either a number or a text. With neither set,
  // the key must be absent.
  std::optional<int> expectedInt;
  std::optional<std::string> expectedText;
};

// Later writes win, across types too: in TextReplacesInt, k is 5 and then "five", so the number
// must be gone and only the text is left.
const RoundTrip kRoundTrips[] = {
    {"Int", {SetInt("LevelPlay", 42)}, "LevelPlay", 42, std::nullopt},
    {"ZeroIsNotAbsent", {SetInt("HaveRate", 0)}, "HaveRate", 0, std::nullopt},
    {"NegativeInt", {SetInt("k", -17)}, "k", -17, std::nullopt},
    {"SmallestInt", {SetInt("k", INT_MIN)}, "k", INT_MIN, std::nullopt},
    {"LargestInt", {SetInt("k", INT_MAX)}, "k", INT_MAX, std::nullopt},
    {"Text", {SetText("LevelUnlock", "AQEAAAA=")}, "LevelUnlock", std::nullopt, "AQEAAAA="},
    {"TextThatLooksLikeSql",
     {SetText("it's", "a'b\"c'); DROP TABLE prefs; --")},
     "it's",
     std::nullopt,
     "a'b\"c'); DROP TABLE prefs; --"},
    {"UnicodeText", {SetText("Grüße", "héllo 世界 🎮")}, "Grüße", std::nullopt, "héllo 世界 🎮"},
    {"EmptyText", {SetText("k", "")}, "k", std::nullopt, ""},
    {"EmptyViewIsEmptyText", {{Write::Kind::EmptyView, "k", 0, {}}}, "k", std::nullopt, ""},
    {"TextWithNulByte", {SetText("k", std::string("a\0b", 3))}, "k", std::nullopt, std::string("a\0b", 3)},
    {"EmptyKey", {SetInt("", 5)}, "", 5, std::nullopt},
    {"IntOverwritesInt", {SetInt("k", 1), SetInt("k", 2)}, "k", 2, std::nullopt},
    {"TextOverwritesText", {SetText("k", "long old text"), SetText("k", "new")}, "k", std::nullopt, "new"},
    {"TextReplacesInt", {SetInt("k", 5), SetText("k", "five")}, "k", std::nullopt, "five"},
    {"IntReplacesText", {SetText("k", "five"), SetInt("k", 5)}, "k", 5, std::nullopt},
    {"DeletedInt", {SetInt("k", 5), Delete("k")}, "k", std::nullopt, std::nullopt},
    {"DeletedText", {SetText("k", "x"), Delete("k")}, "k", std::nullopt, std::nullopt},
    {"DeleteOfAbsentKey", {Delete("k")}, "k", std::nullopt, std::nullopt},
    {"SetAgainAfterDelete", {SetInt("k", 1), Delete("k"), SetInt("k", 3)}, "k", 3, std::nullopt},
    {"DeleteLeavesOtherKeys", {SetInt("a", 1), SetInt("b", 2), Delete("b")}, "a", 1, std::nullopt},
    {"AbsentKey", {SetInt("other", 1)}, "k", std::nullopt, std::nullopt},
    {"KeysAreCaseSensitive", {SetInt("LevelPlay", 1)}, "levelplay", std::nullopt, std::nullopt},
    {"KeysAreNotTrimmed", {SetInt("k", 1)}, "k ", std::nullopt, std::nullopt},
};

// GoogleTest finds these overloads by argument type and prints the row's name instead of its raw
// bytes.
void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }
void PrintTo(const RoundTrip& trip, std::ostream* out) { *out << trip.name; }

class PreferenceStoreRoundTrip : public ::testing::TestWithParam<std::tuple<Backend, RoundTrip>> {
 protected:
  testing::TempFolder folder_;
};

TEST_P(PreferenceStoreRoundTrip, ReadsBackWhatWasWritten) {
  const auto& [backend, trip] = GetParam();
  auto store = backend.open(folder_.Path());
  // Each step must report success, including the deletion of a key that was never there.
  for (const Write& write : trip.writes) {
    switch (write.kind) {
      case Write::Kind::Int:
        EXPECT_TRUE(store->SetInt(write.key, write.number));
        break;
      case Write::Kind::Text:
        EXPECT_TRUE(store->SetString(write.key, write.text));
        break;
      case Write::Kind::EmptyView:
        EXPECT_TRUE(store->SetString(write.key, std::string_view{}));
        break;
      case Write::Kind::Delete:
        EXPECT_TRUE(store->DeleteKey(write.key));
        break;
    }
  }
  if (backend.reopenBeforeReading) {
    // The old store must be closed first. A plain assignment would open the second store while the
    // first still had the file open.
    store.reset();
    store = backend.open(folder_.Path());
  }

  const PreferenceStore& reader = *store;
  EXPECT_EQ(reader.GetInt(trip.key), trip.expectedInt);
  EXPECT_EQ(reader.GetString(trip.key), trip.expectedText);
  EXPECT_EQ(reader.HasKey(trip.key), trip.expectedInt.has_value() || trip.expectedText.has_value());
  // No row uses -99, so getting it back proves the fallback was taken. ZeroIsNotAbsent must give 0
  // here, and a key that holds text gives -99 although HasKey is true.
  EXPECT_EQ(reader.GetInt(trip.key, -99), trip.expectedInt.value_or(-99));
}

INSTANTIATE_TEST_SUITE_P(AllBackends, PreferenceStoreRoundTrip,
                         ::testing::Combine(::testing::ValuesIn(kBackends), ::testing::ValuesIn(kRoundTrips)),
                         [](const auto& test) {
                           // Joins the two names, as in SqliteReopened_EmptyKey. Three backends
                           // and 24 sequences make 72 tests, so names must be unique within each
                           // table and use only letters, digits and underscores.
                           return std::string(std::get<0>(test.param).name) + "_" +
                                  std::get<1>(test.param).name;
                         });

}  // namespace
}  // namespace tandem::platform
