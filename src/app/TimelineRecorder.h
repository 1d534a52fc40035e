#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tandem {

class Obstacle;

/// Samples what every timed obstacle of the running level does after each physics step:
/// whether each fire burns, where each moving, turning and reappearing platform is, where
/// each enemy is and whether it charges, and how far each ice block has fallen.
class TimelineRecorder {
 public:
  /// One thing that changes over time, e.g. "fire 3 on" or "lift 6 x".
  struct Channel {
    std::string name;
    /// On/off channels (0 off, 1 on, 0.5 about to be on) chart as bars, the others as a
    /// line between their least and greatest value.
    bool onOff = false;
  };

  /// Takes the level's obstacles (each once, in the order given) and names their channels.
  void Begin(const std::vector<Obstacle*>& obstacles);
  /// Adds a row for game time `at` (seconds since the build).
  void Sample(double at);

  [[nodiscard]] const std::vector<Channel>& Channels() const { return channels_; }
  [[nodiscard]] const std::vector<double>& Times() const { return times_; }
  /// rows()[step][channel].
  [[nodiscard]] const std::vector<std::vector<double>>& Rows() const { return rows_; }

  /// Header "time,<channel>,..." then one row per step.
  void WriteCsv(std::ostream& out) const;

 private:
  std::vector<Obstacle*> obstacles_;
  std::vector<Channel> channels_;
  std::vector<double> times_;
  std::vector<std::vector<double>> rows_;
};

}  // namespace tandem
