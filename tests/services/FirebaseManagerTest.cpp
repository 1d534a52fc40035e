/*
 * Checks the start-up path of the analytics and remote-configuration service: a dependency check,
 * then the app opening event and a fetch, then activation and reading of one setting. A fake
 * remote client answers at once with preset results, and a recording analytics client keeps the
 * calls as text. Frames are run after the component is created because the results reach the log
 * through the frame loop. The tests compare whole logs and call lists, so an extra, missing or
 * reordered message fails them.
 */
#include "services/FirebaseManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/services/LocalRemoteConfig.h"
#include "platform/scene/Runtime.h"
#include "platform/headless/RecordingAnalyticsClient.h"

namespace tandem {
namespace {

using platform::FetchInfo;
using platform::Seconds;
using platform::TaskStatus;

/// A remote-configuration service that answers as told.
class FakeRemoteConfig final : public platform::RemoteConfigClient {
 public:
  TaskStatus taskStatus = TaskStatus::Completed;
  // The default answers describe a successful fetch, so a test changes only what it needs.
  FetchInfo info{FetchInfo::Status::Success, FetchInfo::FailureReason::Invalid, {}};
  std::int64_t value = 30;
  int fetches = 0;
  int activations = 0;
  // Starts at a value the tests never expect, so finding 0 later proves that a fetch passed it.
  Seconds lastExpiration{-1.0};

  std::shared_future<TaskStatus> FetchAsync(Seconds cacheExpiration, std::function<void(TaskStatus)> done) override {
    ++fetches;
    lastExpiration = cacheExpiration;
    // The callback runs inside the call, before the future is returned, and that future is already
    // complete. A caller must therefore cope with an answer that arrives before FetchAsync
    // returns.
    if (done) done(taskStatus);
    std::promise<TaskStatus> p;
    p.set_value(taskStatus);
    return p.get_future().share();
  }
  [[nodiscard]] FetchInfo Info() const override { return info; }
  std::shared_future<bool> ActivateAsync() override {
    ++activations;
    std::promise<bool> p;
    p.set_value(true);
    return p.get_future().share();
  }
  // The key is ignored: whatever setting is asked for, the preset value comes back.
  [[nodiscard]] std::int64_t GetLong(std::string_view) const override { return value; }
  [[nodiscard]] std::string GetString(std::string_view) const override { return std::to_string(value); }
};

class FirebaseFixture : public ::testing::Test {
 protected:
  void Start(platform::DependencyStatus status = platform::DependencyStatus::Available) {
    // Built here and not with the fixture, because each test chooses the dependency status the
    // client is constructed with.
    analytics_.emplace(status);
    runtime_.Logger().SetSink([this](platform::LogLevel level, std::string_view m) {
      // Only errors get a prefix, so the tests can tell an error from an ordinary line with the
      // same text.
      log_.push_back((level == platform::LogLevel::Error ? "error: " : "") + std::string(m));
    });
    runtime_.CreateGameObject("FirebaseManager").AddComponent<FirebaseManager>(*analytics_, remote_);
    // Several frames give the check's outcome time to reach the frame loop and the fetch messages
    // time to be logged.
    for (int i = 0; i < 3; ++i) runtime_.Frame(Seconds{1.0 / 60.0});
  }

  FakeRemoteConfig remote_;
  std::optional<platform::RecordingAnalyticsClient> analytics_;
  // Declared after the two clients, so the runtime and its components are destroyed before them.
  platform::Runtime runtime_{1};
  std::vector<std::string> log_;
};

TEST_F(FirebaseFixture, AnAvailableClientReportsTheOpeningAndReadsTheRemoteSetting) {
  remote_.value = 45;
  Start();
  EXPECT_EQ(analytics_->Calls(), (std::vector<std::string>{"collection on", "event app_open"}));
  EXPECT_EQ(remote_.fetches, 1);
  EXPECT_EQ(remote_.lastExpiration, Seconds{0.0}) << "always asks the server";
  EXPECT_EQ(remote_.activations, 1);
  // The number in the last line comes from remote_.value, which differs from the default of 30 to
  // show that it was really read.
  EXPECT_EQ(log_, (std::vector<std::string>{"Fetching data...", "Fetch completed successfully!", "Time_Show_Ads: 45"}));
  EXPECT_EQ(FirebaseManager::instance->dependencyStatus.load(), platform::DependencyStatus::Available);
}

TEST_F(FirebaseFixture, AnUnusableClientGetsOneErrorAndNothingStartsButEventsStillPass) {
  Start(platform::DependencyStatus::UnavailableDisabled);
  EXPECT_EQ(log_, (std::vector<std::string>{"error: Could not resolve all Firebase dependencies: UnavailableDisabled"}));
  EXPECT_EQ(remote_.fetches, 0);
  EXPECT_TRUE(analytics_->Calls().empty());
  // An unusable client stops the start-up work but not these calls: both are still passed on to
  // the analytics client.
  FirebaseManager::instance->LogEvent("Play");
  FirebaseManager::instance->SetUserProperty("lv_user", "3");
  EXPECT_EQ(analytics_->Calls(), (std::vector<std::string>{"event Play", "property lv_user=3"}));
  EXPECT_EQ(log_.back(), "lv_user va 3");
}

// Each case is a game of its own, so not the fixture's: only one runtime may be alive.
TEST(FirebaseFetch, EveryFetchOutcomeHasItsMessages) {
  using S = FetchInfo::Status;
  using R = FetchInfo::FailureReason;
  using namespace std::chrono;
  // Built from calendar parts, so the expected text can be read off directly: 24 December 2026 at
  // 21:30 gives "2026-12-24 21:30:00".
  const system_clock::time_point until = sys_days{year{2026} / 12 / 24} + hours{21} + minutes{30};
  struct Case {
    TaskStatus task;
    FetchInfo info;
    std::vector<std::string> log;
  };
  // The second message follows the task status and the third follows the fetch information,
  // independently of each other. That is why the last case logs a completed fetch and then a
  // throttled one. The third case has a failure reason without a message of its own, so its log
  // ends after two lines.
  const std::vector<Case> cases = {
      {TaskStatus::Cancelled, {S::Pending, R::Invalid, {}}, {"Fetching data...", "Fetch canceled.", "Latest Fetch call still pending."}},
      {TaskStatus::Failed, {S::Failure, R::Error, {}}, {"Fetching data...", "Fetch encountered an error.", "Fetch failed for unknown reason"}},
      {TaskStatus::Failed, {S::Failure, R::Invalid, {}}, {"Fetching data...", "Fetch encountered an error."}},
      {TaskStatus::Completed, {S::Failure, R::Throttled, until},
       {"Fetching data...", "Fetch completed successfully!", "Fetch throttled until 2026-12-24 21:30:00"}},
  };
  for (const auto& c : cases) {
    FakeRemoteConfig remote;
    remote.taskStatus = c.task;
    remote.info = c.info;
    platform::RecordingAnalyticsClient analytics;
    platform::Runtime runtime(1);
    std::vector<std::string> log;
    runtime.Logger().SetSink([&log](platform::LogLevel, std::string_view m) { log.emplace_back(m); });
    runtime.CreateGameObject("FirebaseManager").AddComponent<FirebaseManager>(analytics, remote);
    for (int i = 0; i < 3; ++i) runtime.Frame(Seconds{1.0 / 60.0});
    EXPECT_EQ(log, c.log) << c.log.back();
    // Activation belongs to a successful fetch, and none of these cases reports success, not even
    // the one whose task completed.
    EXPECT_EQ(remote.activations, 0) << "nothing is activated after " << c.log.back();
  }
}

TEST_F(FirebaseFixture, AMissingRemoteKeyReadsZero) {
  platform::LocalRemoteConfig none;
  platform::RecordingAnalyticsClient analytics;
  std::vector<std::string> log;
  // Start is not called here: this sink takes the place of the fixture's, and the manager gets a
  // configuration without any keys.
  runtime_.Logger().SetSink([&log](platform::LogLevel, std::string_view m) { log.emplace_back(m); });
  runtime_.CreateGameObject("FirebaseManager").AddComponent<FirebaseManager>(analytics, none);
  for (int i = 0; i < 3; ++i) runtime_.Frame(Seconds{1.0 / 60.0});
  EXPECT_EQ(log.back(), "Time_Show_Ads: 0");
}

TEST_F(FirebaseFixture, ASecondManagerRemovesItselfAndNeverStartsASecondCheck) {
  Start();
  FirebaseManager* first = FirebaseManager::instance;
  // Counted after the first manager has finished starting, so a second app opening would raise it.
  const auto callsBefore = analytics_->Calls().size();
  runtime_.CreateGameObject("Second").AddComponent<FirebaseManager>(*analytics_, remote_);
  for (int i = 0; i < 3; ++i) runtime_.Frame(Seconds{1.0 / 60.0});
  EXPECT_EQ(FirebaseManager::instance, first);
  ASSERT_NE(runtime_.Find("Second"), nullptr) << "only the component goes";
  EXPECT_EQ(runtime_.Find("Second")->GetComponent<FirebaseManager>(), nullptr);
  EXPECT_EQ(analytics_->Calls().size(), callsBefore) << "no second app opening";
  EXPECT_EQ(remote_.fetches, 1);
}

}  // namespace
}  // namespace tandem
