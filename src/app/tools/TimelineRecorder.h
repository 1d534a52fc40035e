#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"

namespace tandem {

class LevelController;
class Obstacle;

/// Samples what every timed obstacle of the running level does after each physics step,
/// as each obstacle reports it (Obstacle::ReportTimeline): whether each fire burns, where
/// each moving, turning and reappearing platform is, where each enemy is and whether it
/// charges, and how far each ice block has fallen.
class TimelineRecorder {
 public:
  /// One thing that changes over time, e.g. "fire 3 on" or "lift 6 x".
  struct Channel {
    std::string name;
    /// On/off channels (0 off, 1 on, 0.5 about to be on) chart as bars, the others as a
    /// line between their least and greatest value.
    bool onOff = false;

    friend bool operator==(const Channel&, const Channel&) = default;
  };

  /// Adds a row for game time `at` (seconds since the build) from `level`'s obstacles.
  /// The first row takes the level's obstacles (each once, in list order) and names their
  /// channels. A level built anew (a restart) is followed from its first row on: its rows
  /// go on under the same channels, or, if its obstacles chart otherwise, the recording
  /// starts again with them. Nothing of a torn-down level is touched.
  void Sample(double at, const LevelController& level);

  [[nodiscard]] const std::vector<Channel>& Channels() const { return channels_; }
  [[nodiscard]] const std::vector<double>& Times() const { return times_; }
  /// rows()[step][channel].
  [[nodiscard]] const std::vector<std::vector<double>>& Rows() const { return rows_; }

  /// Header "time,<channel>,..." then one row per step.
  void WriteCsv(std::ostream& out) const;

 private:
  /// An obstacle on the timeline and how many channels it reports.
  struct Charted {
    platform::Ref<Obstacle> obstacle;
    std::size_t channels = 0;
  };
  void Follow(const LevelController& level);

  platform::Ref<const LevelController> level_;
  std::vector<Charted> charted_;
  std::vector<Channel> channels_;
  std::vector<double> times_;
  std::vector<std::vector<double>> rows_;
};

}  // namespace tandem
