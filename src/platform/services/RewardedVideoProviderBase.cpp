/*
 * Runs the load, show and close states of a single video and delivers its events from a queue. The
 * video object handed to the caller is a thin handle that forwards to the provider for as long as
 * the provider still points back at it. State changes happen at once, but the handlers they
 * trigger are queued and run in order from Pump. Nothing here takes a lock, so calls must not
 * overlap across threads.
 */
#include "platform/services/RewardedVideoProviderBase.h"

#include <utility>

namespace tandem::platform {

class RewardedVideoProviderBase::Video final : public RewardedVideo {
 public:
  explicit Video(RewardedVideoProviderBase& provider) : provider_(&provider) {}
  ~Video() override {
    // Handlers point into the owner of this video; none may run once it is gone.
    if (provider_ != nullptr && provider_->video_ == this) {
      // The check above matters when a newer video has taken over: destroying the old handle must
      // not wipe the handlers of its successor.
      provider_->video_ = nullptr;
      provider_->handlers_ = {};
    }
  }
  void Subscribe(RewardedVideoHandlers handlers) override {
    if (IsCurrent()) provider_->handlers_ = std::move(handlers);
  }
  void Load() override {
    if (IsCurrent()) provider_->RequestLoad();
  }
  [[nodiscard]] bool IsLoaded() const override { return IsCurrent() && provider_->loaded_; }
  void Show() override {
    if (IsCurrent()) provider_->StartShow();
  }
  void Detach() { provider_ = nullptr; }

 private:
  [[nodiscard]] bool IsCurrent() const { return provider_ != nullptr && provider_->video_ == this; }
  RewardedVideoProviderBase* provider_;
};

RewardedVideoProviderBase::RewardedVideoProviderBase() = default;

RewardedVideoProviderBase::~RewardedVideoProviderBase() {
  if (video_ != nullptr) video_->Detach();
}

void RewardedVideoProviderBase::Initialize(std::function<void()> done) {
  // The wrapper ignores the handlers it is passed, so `done` runs even when no video exists or
  // nobody has subscribed.
  if (done) Post([done = std::move(done)](const RewardedVideoHandlers&) { done(); });
}

std::unique_ptr<RewardedVideo> RewardedVideoProviderBase::CreateRewardedVideo(std::string_view unitId) {
  if (video_ != nullptr) video_->Detach();
  auto video = std::make_unique<Video>(*this);
  video_ = video.get();
  handlers_ = {};
  unitId_ = std::string(unitId);
  return video;
}

void RewardedVideoProviderBase::Pump(Seconds realDelta) {
  // Time grows before Advance, so a backend comparing Elapsed() with the length sees this frame
  // included and can end the video in the same pump.
  if (showing_) elapsed_ += realDelta;
  Advance(realDelta);
  // Most frames have nothing due, and moving a deque allocates.
  if (pending_.empty()) return;
  // Handlers may queue more events (a close handler loads again); those wait for the next pump.
  auto due = std::move(pending_);
  // A moved-from deque has no guaranteed content, so it is emptied explicitly.
  pending_.clear();
  for (auto& event : due) {
    // Copied afresh for each event: a handler may subscribe again or destroy the video, which
    // replaces handlers_ while it runs. Later events in the batch then see the new handlers, or
    // empty ones.
    const RewardedVideoHandlers handlers = handlers_;
    event(handlers);
  }
}

std::optional<VideoPlayback> RewardedVideoProviderBase::Showing() const {
  if (!showing_) return std::nullopt;
  return VideoPlayback{elapsed_, Length()};
}

bool RewardedVideoProviderBase::CloseByViewer() {
  if (!showing_) return false;
  EndShowing(false);
  return true;
}

void RewardedVideoProviderBase::CompleteLoad() {
  if (loaded_) return;
  loaded_ = true;
  Post([](const RewardedVideoHandlers& h) {
    if (h.loaded) h.loaded();
  });
}

void RewardedVideoProviderBase::EndShowing(bool earned) {
  if (!showing_) return;
  showing_ = false;
  if (earned)
    Post([](const RewardedVideoHandlers& h) {
      if (h.earned) h.earned(Reward{"sponsor break", 1.0});
    });
  Post([](const RewardedVideoHandlers& h) {
    if (h.closed) h.closed();
  });
}

void RewardedVideoProviderBase::FailShowing(std::string message) {
  if (!showing_) return;
  // This path queues no close event, unlike EndShowing.
  showing_ = false;
  Post([message = std::move(message)](const RewardedVideoHandlers& h) {
    if (h.failedToShow) h.failedToShow(message);
  });
}

void RewardedVideoProviderBase::Post(std::function<void(const RewardedVideoHandlers&)> event) {
  pending_.push_back(std::move(event));
}

void RewardedVideoProviderBase::RequestLoad() {
  ++loadRequests_;
  // The request is counted above even when a ready or showing video means that no load starts.
  if (!loaded_ && !showing_) StartLoad();
}

void RewardedVideoProviderBase::StartShow() {
  if (showing_) return;
  if (!loaded_) {
    Post([](const RewardedVideoHandlers& h) {
      if (h.failedToShow) h.failedToShow("no video is loaded");
    });
    return;
  }
  // The video on screen is used up: a second request while it shows finds none ready,
  // and cannot take over its events.
  showing_ = true;
  loaded_ = false;
  elapsed_ = Seconds{};
  Post([](const RewardedVideoHandlers& h) {
    if (h.opening) h.opening();
  });
}

}  // namespace tandem::platform
