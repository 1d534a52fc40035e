#pragma once

#include <chrono>
#include <memory>
#include <ostream>
#include <optional>
#include <string>

#include "platform/scene/FrameBudget.h"

namespace tandem {

/// The CSV a window run writes with --frame-stats: one row per frame shown,
///   frame,level,update_ms,physics_ms,draw_list_ms,present_ms,game_cpu_ms,frame_ms,shown_s
/// `level` is the level on screen (0 before one is built), `game_cpu_ms` the game's own
/// share (update + physics + draw list), `frame_ms` the wall time since the frame before
/// (waits for the frame cap included) and `shown_s` the monotonic clock when the frame was
/// shown, to line a run up with another program's. Rows are flushed as they are written,
/// so a run that is stopped from outside still leaves every frame it showed.
class FrameStatsFile {
 public:
  /// The file, with its header row written; nullopt with a message for a person in
  /// `error` when it cannot be written.
  [[nodiscard]] static std::optional<FrameStatsFile> Create(const std::string& path, std::string& error);

  void Row(const platform::FrameBudget& budget, int level);

 private:
  explicit FrameStatsFile(std::unique_ptr<std::ostream> out) : out_(std::move(out)) {}

  std::unique_ptr<std::ostream> out_;
  long long frames_ = 0;
  std::chrono::steady_clock::time_point previous_{};
};

}  // namespace tandem
