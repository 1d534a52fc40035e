#pragma once

#include "platform/services/AnalyticsClient.h"
#include "platform/services/LocalRemoteConfig.h"
#include "platform/services/RemoteConfigClient.h"
#include "platform/services/RewardedVideo.h"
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
