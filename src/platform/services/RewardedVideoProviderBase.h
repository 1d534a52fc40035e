#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/RewardedVideo.h"

namespace tandem::platform {

/// What every provider shares: the one video, its loaded and showing state, and the
/// queue that holds events until the next pump. Backends decide when a load completes
/// and when a video ends.
class RewardedVideoProviderBase : public RewardedVideoProvider {
 public:
  RewardedVideoProviderBase();
  ~RewardedVideoProviderBase() override;

  void SetPauseOnBackground(bool on) override { pauseOnBackground_ = on; }
  [[nodiscard]] bool PauseOnBackground() const override { return pauseOnBackground_; }
  void Initialize(std::function<void()> done) override;
  std::unique_ptr<RewardedVideo> CreateRewardedVideo(std::string_view unitId) override;
  void Pump(Seconds realDelta) override;
  [[nodiscard]] std::optional<VideoPlayback> Showing() const override;
  bool CloseByViewer() override;

  [[nodiscard]] const std::string& UnitId() const { return unitId_; }
  /// Load requests so far (start-up, after closes, after shows that found none).
  [[nodiscard]] int LoadRequests() const { return loadRequests_; }
  [[nodiscard]] bool IsLoaded() const { return loaded_; }

 protected:
  /// A load was asked for while none was loaded.
  virtual void StartLoad() {}
  /// Runs in every pump, after a showing video's elapsed time has grown, before events go out.
  virtual void Advance(Seconds /*realDelta*/) {}
  [[nodiscard]] virtual std::optional<Seconds> Length() const { return std::nullopt; }

  [[nodiscard]] bool IsShowing() const { return showing_; }
  [[nodiscard]] Seconds Elapsed() const { return elapsed_; }
  void CompleteLoad();
  /// Ends the video on screen: reward (when earned), then close. A shown video is used up.
  void EndShowing(bool earned);
  void FailShowing(std::string message);
  /// The loaded video is no longer there.
  void ForgetLoaded() { loaded_ = false; }

 private:
  class Video;
  void Post(std::function<void(const RewardedVideoHandlers&)> event);
  void RequestLoad();
  void StartShow();

  bool pauseOnBackground_ = false;
  bool loaded_ = false;
  bool showing_ = false;
  Seconds elapsed_{};
  int loadRequests_ = 0;
  std::string unitId_;
  Video* video_ = nullptr;
  RewardedVideoHandlers handlers_;
  std::deque<std::function<void(const RewardedVideoHandlers&)>> pending_;
};

}  // namespace tandem::platform
