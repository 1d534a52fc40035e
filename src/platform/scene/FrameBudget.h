#pragma once

#include <chrono>

namespace tandem::platform {

/// Where the wall-clock time of one window frame went. The desktop loop fills it; a
/// headless run leaves it zero. The game's own share is everything but `present`.
struct FrameBudget {
  using Duration = std::chrono::steady_clock::duration;

  /// The runtime's frame without its physics steps: components, tweens, timed sequences,
  /// GUI pass, scene loads.
  Duration update{};
  /// Physics steps: syncing bodies, simulating, delivering contacts.
  Duration physics{};
  /// Building what is drawn: the world's draw list and the canvases' layout.
  Duration drawList{};
  /// The driver's share: input polling, draw calls (and rasterizing new sizes of art),
  /// presenting.
  Duration present{};
  /// When the frame was shown (the end of presenting).
  std::chrono::steady_clock::time_point presentedAt{};

  [[nodiscard]] Duration GameCpu() const { return update + physics + drawList; }
  [[nodiscard]] static double Milliseconds(Duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
};

}  // namespace tandem::platform
