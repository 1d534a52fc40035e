#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/services/LocalAnalyticsClient.h"
#include "platform/services/LocalRemoteConfig.h"
#include "platform/scene/Runtime.h"
#include "services/FirebaseManager.h"
#include "support/TempFolder.h"

namespace tandem {
namespace {

// Run under ThreadSanitizer by scripts/test: the start-up check's continuation runs on a
// worker thread while the frame loop goes on, and must touch no game state. The frame
// loop here writes the log, reads the manager and sends events every frame, so any
// continuation that logged, read the clock or changed a component directly would race.
TEST(FirebaseManagerThreads, TheCheckContinuationRunsBesideTheFrameLoopWithoutTouchingIt) {
  testing::TempFolder folder;
  std::ofstream(folder.Path() / "remote-config.json") << R"({"game_time_show_ad": 12})";
  for (int run = 0; run < 20; ++run) {
    auto analytics = platform::LocalAnalyticsClient::ToFile(folder.Path() / "analytics.jsonl",
                                                            platform::LocalAnalyticsClient::kRotateBytes,
                                                            platform::LocalAnalyticsClient::Writer::Thread);
    platform::LocalRemoteConfig remote(folder.Path() / "remote-config.json", nullptr);
    std::vector<std::string> log;
    {
      platform::Runtime runtime(1);
      runtime.Logger().SetSink([&log](platform::LogLevel, std::string_view m) { log.emplace_back(m); });
      runtime.CreateGameObject("FirebaseManager").AddComponent<FirebaseManager>(analytics, remote);
      for (int frame = 0; frame < 2000; ++frame) {
        runtime.Frame(platform::Seconds{1.0 / 60.0});
        runtime.Logger().Info("frame");
        FirebaseManager::instance->LogEvent("Play");
        if (FirebaseManager::instance->DependencyCheckDone() && frame > 2) {
          // One more frame hands what the worker posted to the frame loop.
          runtime.Frame(platform::Seconds{1.0 / 60.0});
          break;
        }
      }
      ASSERT_TRUE(FirebaseManager::instance->DependencyCheckDone());
      EXPECT_EQ(FirebaseManager::instance->dependencyStatus.load(), platform::DependencyStatus::Available);
    }
    std::vector<std::string> service;
    for (const auto& line : log)
      if (line != "frame") service.push_back(line);
    EXPECT_EQ(service, (std::vector<std::string>{"Fetching data...", "Fetch completed successfully!",
                                                 "Time_Show_Ads: 12"}))
        << "run " << run;
  }
  std::ifstream lines(folder.Path() / "analytics.jsonl");
  int appOpen = 0;
  for (std::string line; std::getline(lines, line);) appOpen += line.find("\"app_open\"") != std::string::npos;
  EXPECT_EQ(appOpen, 20);
}

}  // namespace
}  // namespace tandem
