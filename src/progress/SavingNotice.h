#pragma once

#include <optional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/Seconds.h"

namespace tandem {

/// Keeps trying writes the preference store could not land, and while they do not land
/// shows a small line at the foot of the screen saying that progress is not being saved
/// and why. Never blocks play. Lives beside the progress store for the whole run.
class SavingNotice : public platform::Component {
 public:
  using Component::Component;
  void OnFrame() override;
  void OnGui(platform::ImmediateGui& gui) override;

  /// The line shown, or nullopt while everything is saved (or the trouble is too new).
  [[nodiscard]] std::optional<std::string> Text() const;
  /// From now on any trouble shows at once: the game quits with writes unsaved, and the
  /// player must see so before the window closes.
  void ShowAtOnce() { showAtOnce_ = true; }

  /// Game seconds between tries of the kept writes; 0.5.
  static constexpr platform::Seconds kRetryInterval{0.5};
  /// Game seconds a trouble must last before it is shown, so a lock held for a moment
  /// shows nothing; 1.
  static constexpr platform::Seconds kShowAfter{1.0};
  /// Text height as a share of the screen height; 0.025.
  static constexpr float kTextHeight = 0.025f;

 private:
  std::optional<platform::Seconds> troubleSince_;
  bool showAtOnce_ = false;
  platform::Seconds nextRetry_{};
};

}  // namespace tandem
