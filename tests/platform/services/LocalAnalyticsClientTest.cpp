/*
 * Runs a usage log and a settings reader, both kept on the local machine, against real files in
 * temporary folders. The log tests write events, then read the file or the memory lines back to
 * check content, size limits, order and behaviour when the log cannot be opened. The settings
 * tests fetch a file, activate what was fetched and read values, where a bad file must leave the
 * defaults in place and give one warning. Results arrive through futures and callbacks, so the
 * tests wait before they look.
 */
#include "platform/services/LocalAnalyticsClient.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/services/LocalRemoteConfig.h"
#include "platform/PrintableText.h"
#include "support/TempFolder.h"

namespace tandem::platform {
namespace {

// A file that cannot be opened gives no lines, and a last line without a newline still counts as
// one.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Waits for the check so that the callback's reference to the local stays valid; the starting
// value is one that no test expects, so a callback that never ran shows up.
DependencyStatus CheckNow(LocalAnalyticsClient& client) {
  DependencyStatus seen = DependencyStatus::UnavailableOther;
  client.CheckAndFixDependenciesAsync([&seen](DependencyStatus s) { seen = s; }).wait();
  return seen;
}

TEST(LocalAnalyticsClient, WritesOneJsonLinePerCallWithTimeNameAndParameters) {
  testing::TempFolder folder;
  const auto file = folder.Path() / LocalAnalyticsClient::kFileName;
  auto client = LocalAnalyticsClient::ToFile(file);
  EXPECT_EQ(CheckNow(client), DependencyStatus::Available);
  client.LogEvent("Play");
  client.SetUserProperty("lv_user", "4");
  // The file is read without a flush while the client is still alive, so each call must have
  // written its line before returning.
  const auto lines = Lines(file);
  ASSERT_EQ(lines.size(), 2u);
  const auto event = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(event["event"], "Play");
  EXPECT_TRUE(event["parameters"].is_object() && event["parameters"].empty());
  // The time changes with each run, so only its length is compared.
  EXPECT_EQ(event["time"].get<std::string>().size(), std::string("2026-12-23T20:41:07.250Z").size());
  const auto property = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(property["user_property"], "lv_user");
  EXPECT_EQ(property["parameters"]["value"], "4");
}

TEST(LocalAnalyticsClient, StartsANewFileBeforePassingTheRotationSize) {
  testing::TempFolder folder;
  const auto file = folder.Path() / "a.jsonl";
  auto client = LocalAnalyticsClient::ToFile(file, 400);
  // Twenty lines with a 24-character time in each come to more than 480 bytes, so a limit of 400
  // forces at least one rotation.
  for (int i = 0; i < 20; ++i) client.LogEvent("Event" + std::to_string(i));
  EXPECT_LE(std::filesystem::file_size(file), 400u);
  auto old = file;
  // Appends to the file name itself, giving a.jsonl.1 beside the log; the / operator would name a
  // file inside it.
  old += ".1";
  ASSERT_TRUE(std::filesystem::exists(old));
  EXPECT_LE(std::filesystem::file_size(old), 400u);
  // The newest event is in the current file, the one before it in the rotated one or here.
  EXPECT_NE(Lines(file).back().find("Event19"), std::string::npos);

  auto memory = LocalAnalyticsClient::InMemory(400);
  for (int i = 0; i < 20; ++i) memory.LogEvent("Event" + std::to_string(i));
  const auto kept = memory.MemoryLines();
  std::size_t bytes = 0;
  // The extra 1 stands for the newline a line would take in a file, so both kinds of log are held
  // to the same measure.
  for (const auto& line : kept) bytes += line.size() + 1;
  EXPECT_LE(bytes, 400u);
  EXPECT_NE(kept.back().find("Event19"), std::string::npos);
}

TEST(LocalAnalyticsClient, OffOrUnwritableKeepsNothingAndFailsItsCheck) {
  testing::TempFolder folder;
  auto off = LocalAnalyticsClient::Off();
  EXPECT_EQ(CheckNow(off), DependencyStatus::UnavailableDisabled);
  off.LogEvent("Play");
  EXPECT_TRUE(off.MemoryLines().empty());

  auto missing = LocalAnalyticsClient::ToFile(folder.Path() / "no-such-folder" / "a.jsonl");
  EXPECT_EQ(CheckNow(missing), DependencyStatus::UnavailableMissing);
  missing.LogEvent("Play");  // no crash, nothing created
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "no-such-folder"));

  auto collectionOff = LocalAnalyticsClient::InMemory();
  // Unlike the two clients above, this one has a working place to write; the switch alone must
  // keep the event out.
  collectionOff.SetAnalyticsCollectionEnabled(false);
  collectionOff.LogEvent("Play");
  EXPECT_TRUE(collectionOff.MemoryLines().empty());
}

TEST(LocalAnalyticsClient, AFifoForALogHoldsUpNoCallerAndIsToldOnce) {
  // Fault pinned: analytics.jsonl as a FIFO froze the game on its first frame: a worker
  // blocked opening it while holding the lock the frame thread then waited for.
  testing::TempFolder folder;
  const auto file = folder.Path() / LocalAnalyticsClient::kFileName;
  // Opening a FIFO for writing normally blocks until some reader opens it, and no reader ever
  // comes here.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  for (const auto writer : {LocalAnalyticsClient::Writer::Caller, LocalAnalyticsClient::Writer::Thread}) {
    std::vector<std::string> warnings;
    // The warning callback may run on a thread other than the test's, so the list needs a lock.
    std::mutex warningsLock;
    const auto started = std::chrono::steady_clock::now();
    {
      auto client = LocalAnalyticsClient::ToFile(file, LocalAnalyticsClient::kRotateBytes, writer,
                                                 [&](const std::string& w) {
                                                   const std::lock_guard lock(warningsLock);
                                                   warnings.push_back(w);
                                                 });
      // Starts with the answer that would be wrong here, so a callback that never runs fails the
      // test; atomic because the callback may run on another thread.
      std::atomic<DependencyStatus> seen{DependencyStatus::Available};
      auto check = client.CheckAndFixDependenciesAsync([&seen](DependencyStatus s) { seen = s; });
      for (int i = 0; i < 100; ++i) client.LogEvent("Play");
      check.wait();
      EXPECT_EQ(seen.load(), DependencyStatus::UnavailableInvalid);
      client.Flush();
    }
    // The client is already destroyed at this point, so the time includes its shutdown as well as
    // the hundred events.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // The hundred events, the check and the flush together must give this one warning, with either
    // kind of writer.
    EXPECT_EQ(warnings, std::vector<std::string>{"cannot open the analytics log " + file.string() +
                                                 ": it is a FIFO, not a regular file; usage is not logged"});
  }
}

TEST(LocalAnalyticsClient, ALogWhoseLastLineWasCutShortGetsWholeLinesAfterIt) {
  testing::TempFolder folder;
  const auto file = folder.Path() / LocalAnalyticsClient::kFileName;
  // The text stops inside a key and has no newline. Appending straight after it would join the new
  // event to the fragment and make a single line that does not parse.
  testing::WriteBytes(file, "{\"time\":\"2026-12-23T20:41:07.250Z\",\"ev");
  {
    auto client = LocalAnalyticsClient::ToFile(file);
    client.LogEvent("Play");
  }
  const auto lines = Lines(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "Play");
}

TEST(LocalAnalyticsClient, AWriterThreadKeepsTheOrderOfEveryCaller) {
  testing::TempFolder folder;
  const auto file = folder.Path() / "a.jsonl";
  {
    // Leaving the scope destroys the client, and the files are read only then, so lines still
    // queued for the writer thread must be written by that time.
    auto client = LocalAnalyticsClient::ToFile(file, 2000, LocalAnalyticsClient::Writer::Thread);
    for (int i = 0; i < 50; ++i) client.LogEvent("Event" + std::to_string(i));
  }
  auto old = file;
  old += ".1";
  // The rotated file holds the older lines and so comes first; if there were none, this would
  // simply be empty.
  auto lines = Lines(old);
  for (const auto& line : Lines(file)) lines.push_back(line);
  ASSERT_FALSE(lines.empty());
  // The newest lines, in order, end with the last.
  const int first = 50 - static_cast<int>(lines.size());
  // Earlier rotations may have dropped the oldest lines, so the start is worked out from the
  // count: with 40 lines left, first is 50 - 40 = 10 and the lines must run from Event10 to
  // Event49.
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(nlohmann::json::parse(lines[i])["event"], "Event" + std::to_string(first + static_cast<int>(i)));
}

TEST(LocalRemoteConfig, AMissingOrMalformedFileGivesTheDefaultsWithOneWarning) {
  testing::TempFolder folder;
  std::vector<std::string> warnings;
  const auto warn = [&warnings](const std::string& w) { warnings.push_back(w); };

  LocalRemoteConfig missing(folder.Path() / "remote-config.json", warn);
  // A file that does not exist is a normal case: the fetch completes, values keep their defaults
  // and nobody is warned.
  EXPECT_EQ(missing.FetchAsync(Seconds{0.0}, nullptr).get(), TaskStatus::Completed);
  missing.ActivateAsync().wait();
  EXPECT_EQ(missing.GetLong("game_time_show_ad"), 0);
  EXPECT_TRUE(warnings.empty());

  // One text is cut off, one is valid JSON but not an object, and one is an object whose value is
  // a list.
  const std::vector<std::string> bad = {"{\"game_time_show_ad\": ", "[1, 2]", "{\"game_time_show_ad\": [1]}"};
  for (const auto& text : bad) {
    warnings.clear();
    const auto file = folder.Path() / "bad.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // fetch reads it.
    std::ofstream(file) << text;
    LocalRemoteConfig config(file, warn);
    EXPECT_EQ(config.FetchAsync(Seconds{0.0}, nullptr).get(), TaskStatus::Failed) << text;
    EXPECT_EQ(config.Info().lastFetchStatus, FetchInfo::Status::Failure);
    EXPECT_EQ(config.Info().failureReason, FetchInfo::FailureReason::Error);
    // A second failed fetch of the same file must not add a second warning, which the count below
    // checks.
    config.FetchAsync(Seconds{0.0}, nullptr).wait();
    EXPECT_FALSE(config.ActivateAsync().get());
    EXPECT_EQ(config.GetLong("game_time_show_ad"), 0);
    ASSERT_EQ(warnings.size(), 1u) << text;
    EXPECT_NE(warnings[0].find("bad.json"), std::string::npos);
  }
}

TEST(LocalRemoteConfig, AFileThatIsNoPlainSmallFileIsRefusedWithoutReadingIt) {
  // Fault pinned: as a link to /dev/zero the file was read until the system killed the
  // game (23 GB); a 500 MB file cost 2.7 GB; as a FIFO the game never exited.
  testing::TempFolder folder;
  ASSERT_EQ(::mkfifo((folder.Path() / "fifo.json").c_str(), 0600), 0);
  // The link itself is neither device nor regular file, so the refusal has to come from what it
  // points to.
  std::filesystem::create_symlink("/dev/zero", folder.Path() / "zero.json");
  // The text is valid JSON and holds 1,048,576 letters, 16 times the 64 KiB limit, so size is the
  // only ground for refusing it.
  testing::WriteBytes(folder.Path() / "big.json", "{\"a\": \"" + std::string(1 << 20, 'x') + "\"}");
  struct Case {
    const char* name;
    const char* reason;
  };
  for (const Case c : {Case{"fifo.json", "it is a FIFO, not a regular file"},
                       Case{"zero.json", "it is a character device, not a regular file"},
                       Case{"big.json", "it is larger than 64 KiB"}}) {
    std::vector<std::string> warnings;
    const auto file = folder.Path() / c.name;
    LocalRemoteConfig config(file, [&warnings](const std::string& w) { warnings.push_back(w); });
    EXPECT_EQ(config.FetchAsync(Seconds{0.0}, nullptr).get(), TaskStatus::Failed) << c.name;
    EXPECT_EQ(warnings, std::vector<std::string>{"the remote settings file " + file.string() + " cannot be used (" +
                                                 c.reason + "); the game uses its default settings"});
  }
}

TEST(LocalRemoteConfig, MessagesAboutAMalformedFileQuoteOnlyPrintableText) {
  // Fault pinned: the message echoed an ESC from a key and a 0xFF byte from the file.
  testing::TempFolder folder;
  const auto file = folder.Path() / "remote-config.json";
  // The first text spells ESC as a JSON escape, which becomes the real character only when the key
  // is parsed. The second has a raw byte outside any string, and the third breaks off a two-byte
  // UTF-8 character.
  for (const std::string& text : {std::string("{\"\\u001b[2Jkey\": [1]}"), std::string("{\"a\": \xff}"),
                                 std::string("{\"a\": \"\xc3\"}")}) {
    testing::WriteBytes(file, text);
    std::vector<std::string> warnings;
    LocalRemoteConfig config(file, [&warnings](const std::string& w) { warnings.push_back(w); });
    config.FetchAsync(Seconds{0.0}, nullptr).wait();
    ASSERT_EQ(warnings.size(), 1u);
    // Passing the message through Printable again must change nothing, which holds only if it has
    // no text left to replace.
    EXPECT_EQ(warnings[0], Printable(warnings[0])) << warnings[0];
  }
}

TEST(LocalRemoteConfig, FetchedValuesCountOnlyOnceActivated) {
  testing::TempFolder folder;
  const auto file = folder.Path() / "remote-config.json";
  std::ofstream(file) << R"({"game_time_show_ad": 90, "label": "hi", "fraction": 2.5})";
  LocalRemoteConfig config(file, nullptr);
  config.FetchAsync(Seconds{0.0}, nullptr).wait();
  // Fetched values are held back until activation, so the reader still sees the default here.
  EXPECT_EQ(config.GetLong("game_time_show_ad"), 0);
  EXPECT_TRUE(config.ActivateAsync().get());
  EXPECT_EQ(config.GetLong("game_time_show_ad"), 90);
  EXPECT_EQ(config.GetString("label"), "hi");
  // A fraction gives the default, not 2 by cutting off the decimals.
  EXPECT_EQ(config.GetLong("fraction"), 0) << "not a whole number";
  EXPECT_EQ(config.GetLong("absent"), 0);
}

TEST(LocalRemoteConfig, FetchesPastTheLimitAreThrottledUntilTheWindowEnds) {
  LocalRemoteConfig config;
  // Uses up exactly the number of fetches allowed in one window, so the next one is the first to
  // be refused.
  for (int i = 0; i < LocalRemoteConfig::kFetchesPerWindow; ++i) config.FetchAsync(Seconds{0.0}, nullptr).wait();
  EXPECT_EQ(config.Info().lastFetchStatus, FetchInfo::Status::Success);
  const auto before = std::chrono::system_clock::now();
  config.FetchAsync(Seconds{0.0}, nullptr).wait();
  const FetchInfo info = config.Info();
  EXPECT_EQ(info.lastFetchStatus, FetchInfo::Status::Failure);
  EXPECT_EQ(info.failureReason, FetchInfo::FailureReason::Throttled);
  // The window may have begun with an earlier fetch, so its end can fall slightly before this sum;
  // one minute of slack covers that.
  EXPECT_GT(info.throttledEndTime, before + LocalRemoteConfig::kThrottleWindow - std::chrono::minutes(1));
}

}  // namespace
}  // namespace tandem::platform
