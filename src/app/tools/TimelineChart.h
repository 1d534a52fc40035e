#pragma once

#include <iosfwd>

namespace tandem {

class TimelineRecorder;

/// Draws a recorded timeline as a strip chart PNG: one labelled strip per channel, time
/// running left to right with a line each second. On/off channels are filled bars; the
/// others are a trace between their own least and greatest value.
class TimelineChart {
 public:
  /// Width of the time axis, pixels; 1000.
  static constexpr int kPlotWidth = 1000;
  /// Height of one strip, pixels; 26.
  static constexpr int kStripHeight = 26;
  /// Width of the label column, pixels; 310 (25 characters).
  static constexpr int kLabelWidth = 310;

  static void Write(const TimelineRecorder& timeline, std::ostream& out);
};

}  // namespace tandem
