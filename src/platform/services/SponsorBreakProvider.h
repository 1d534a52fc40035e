#pragma once

#include "platform/services/RewardedVideoProviderBase.h"

namespace tandem::platform {

/// The desktop's rewarded video: a sponsor break that the game draws over the whole
/// window. Watching it to its end earns the reward; closing it early earns nothing, as
/// closing a real rewarded video does. Loading takes a while, so a request can find no
/// break ready.
class SponsorBreakProvider final : public RewardedVideoProviderBase {
 public:
  struct Settings {
    /// How long a break runs before it earns, seconds; 5.
    Seconds length{5.0};
    /// How long a load takes, seconds; 2.
    Seconds loadTime{2.0};
  };

  SponsorBreakProvider() : SponsorBreakProvider(Settings{}) {}
  explicit SponsorBreakProvider(Settings settings) : settings_(settings) {}

 protected:
  void StartLoad() override;
  void Advance(Seconds realDelta) override;
  [[nodiscard]] std::optional<Seconds> Length() const override { return settings_.length; }

 private:
  Settings settings_;
  bool loading_ = false;
  Seconds loadLeft_{};
};

}  // namespace tandem::platform
