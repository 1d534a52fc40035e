#pragma once

#include "platform/services/RewardedVideoProviderBase.h"

namespace tandem::platform {

/// A rewarded-video provider driven by commands, for tests and scripted runs: a load
/// completes only when told `Ready`, and a video on screen stays there until `Earn`,
/// `Close` or `FailToShow`. Its events come at the next pump, like a real provider's.
class ScriptedRewardedVideoProvider final : public RewardedVideoProviderBase {
 public:
  /// `startReady`: the first video is loaded as soon as it is asked for.
  explicit ScriptedRewardedVideoProvider(bool startReady = false) : readyOnFirstLoad_(startReady) {}

  /// The video asked for has loaded (or a fresh one is there if none was asked for).
  void Ready() { CompleteLoad(); }
  /// The loaded video is gone (expired); the next show finds none.
  void NotReady();
  /// The video on screen played to its end: reward, then close. False when none shows.
  bool Earn();
  /// The viewer closed the video early: close only. False when none shows.
  bool Close() { return CloseByViewer(); }
  /// The video on screen could not be shown. False when none shows.
  bool FailToShow();
  /// How long the video on screen is meant to run before its `Earn`, for the screen's
  /// countdown; nothing for the length of the desktop's own break. Whoever plays the
  /// commands keeps it up to date while a video shows; the video's end forgets it.
  void PlanLength(std::optional<Seconds> length) { plannedLength_ = length; }
  bool CloseByViewer() override;

 protected:
  void StartLoad() override;
  [[nodiscard]] std::optional<Seconds> Length() const override;

 private:
  bool readyOnFirstLoad_;
  std::optional<Seconds> plannedLength_;
};

}  // namespace tandem::platform
