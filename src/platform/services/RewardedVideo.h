#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Seconds.h"

namespace tandem::platform {

/// What a watched rewarded video grants: a type name and an amount.
struct Reward {
  std::string type;
  double amount = 0.0;
};

/// The handlers a rewarded video reports to. A provider runs them only from its Pump, so
/// they always run on the thread that pumps (the frame loop) and never inside Show.
struct RewardedVideoHandlers {
  std::function<void()> loaded;
  std::function<void()> opening;
  std::function<void(std::string_view message)> failedToShow;
  std::function<void(const Reward&)> earned;
  /// Comes after every shown video, whether or not it earned.
  std::function<void()> closed;
};

/// One rewarded video of an ad provider.
class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  /// Replaces the handlers.
  virtual void Subscribe(RewardedVideoHandlers handlers) = 0;
  /// Asks for a video with a default (empty) request; a load already under way goes on.
  virtual void Load() = 0;
  [[nodiscard]] virtual bool IsLoaded() const = 0;
  /// Starts showing the loaded video; its events follow from later pumps.
  virtual void Show() = 0;
};

/// How far the video on screen is, for the screen that stands for it.
struct VideoPlayback {
  Seconds elapsed{};
  /// Unknown for a video whose end is decided elsewhere (a script).
  std::optional<Seconds> length;
};

/// A rewarded-video ad provider, as far as the game uses it.
class RewardedVideoProvider {
 public:
  virtual ~RewardedVideoProvider() = default;
  /// With the option on, the game is paused while a video shows.
  virtual void SetPauseOnBackground(bool on) = 0;
  [[nodiscard]] virtual bool PauseOnBackground() const = 0;
  /// `done` runs from a later pump.
  virtual void Initialize(std::function<void()> done) = 0;
  /// The video for `unitId`; the provider keeps one video at a time and must outlive it.
  virtual std::unique_ptr<RewardedVideo> CreateRewardedVideo(std::string_view unitId) = 0;
  /// Called once a frame on the frame-loop thread with the real (unpaused) frame time:
  /// advances loading and playback and runs every due handler.
  virtual void Pump(Seconds realDelta) = 0;
  /// The video on screen, if any.
  [[nodiscard]] virtual std::optional<VideoPlayback> Showing() const = 0;
  /// The viewer closes the video on screen before its end: no reward. False when none shows.
  virtual bool CloseByViewer() = 0;
};

}  // namespace tandem::platform
