#pragma once

#include "platform/AnalyticsClient.h"
#include "platform/LocalRemoteConfig.h"
#include "platform/RemoteConfigClient.h"
#include "platform/RewardedVideo.h"
#include "platform/headless/RecordingAnalyticsClient.h"
#include "platform/headless/ScriptedRewardedVideoProvider.h"

namespace tandem {

/// The outside services the game talks to. Each must outlive the runtime.
struct GameServices {
  platform::AnalyticsClient& analytics;
  platform::RemoteConfigClient& remoteConfig;
  platform::RewardedVideoProvider& videos;
};

/// Services for tests and headless runs: analytics recorded in memory, no remote
/// settings, and videos that load and play only when told to.
struct HeadlessServices {
  platform::RecordingAnalyticsClient analytics;
  platform::LocalRemoteConfig remoteConfig;
  platform::ScriptedRewardedVideoProvider videos;
};

}  // namespace tandem
