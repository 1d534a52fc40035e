/*
 * Records obstacle values by calling ReportTimeline with two different receivers: Follow passes
 * ChannelNames to learn the columns, Sample passes RowValues to collect the numbers. Both rely on
 * an obstacle reporting its channels in the same order each time. times_ and rows_ grow together,
 * and every row is as wide as channels_, which WriteCsv and readers of Rows() depend on.
 */
#include "app/tools/TimelineRecorder.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <ostream>
#include <string_view>

#include "level/LevelController.h"
#include "obstacles/Obstacle.h"
#include "platform/scene/GameObject.h"

namespace tandem {
namespace {

// A column name must not break the CSV.
std::string Label(const Obstacle& o) {
  std::string name = o.gameObject().Name();
  std::replace(name.begin(), name.end(), ',', ' ');
  return name;
}

/// Collects the names of the channels an obstacle reports, after its own name.
class ChannelNames final : public TimelineChannels {
 public:
  explicit ChannelNames(std::string label) : label_(std::move(label)) {}
  void OnOff(std::string_view name, double) override { Add(name, true); }
  void Value(std::string_view name, double) override { Add(name, false); }

  std::vector<TimelineRecorder::Channel> channels;

 private:
  void Add(std::string_view name, bool onOff) { channels.push_back({label_ + " " + std::string(name), onOff}); }
  std::string label_;
};

/// Appends the values an obstacle reports to a row.
class RowValues final : public TimelineChannels {
 public:
  explicit RowValues(std::vector<double>& row) : row_(row) {}
  void OnOff(std::string_view, double value) override { row_.push_back(value); }
  void Value(std::string_view, double value) override { row_.push_back(value); }

 private:
  std::vector<double>& row_;
};

}  // namespace

// Builds the new lists in locals first, so the new channels can be compared with the recorded ones
// before any rows are dropped.
void TimelineRecorder::Follow(const LevelController& level) {
  std::vector<Charted> charted;
  std::vector<Channel> channels;
  std::vector<const Obstacle*> seen;
  for (Obstacle* o : level.obstacles) {
    // The level's list may name an obstacle more than once; a repeat would add its columns twice.
    if (std::find(seen.begin(), seen.end(), o) != seen.end()) continue;
    seen.push_back(o);
    ChannelNames names(Label(*o));
    o->ReportTimeline(names);
    if (names.channels.empty()) continue;  // keys, cages, portals and holes do not change with time
    charted.push_back({platform::Ref<Obstacle>(o), names.channels.size()});
    channels.insert(channels.end(), names.channels.begin(), names.channels.end());
  }
  // The level and obstacle references are replaced even when the channels match; otherwise
  // sampling would go on with the previous level's obstacles.
  level_.Reset(&level);
  charted_ = std::move(charted);
  if (channels == channels_) return;
  channels_ = std::move(channels);
  // Old rows have the old columns, so they cannot stay under new headings.
  times_.clear();
  rows_.clear();
}

void TimelineRecorder::Sample(double at, const LevelController& level) {
  if (!level_.Is(&level)) Follow(level);
  std::vector<double> row;
  row.reserve(channels_.size());
  for (const Charted& c : charted_) {
    const std::size_t before = row.size();
    if (const Obstacle* o = c.obstacle.Get()) {
      RowValues values(row);
      o->ReportTimeline(values);
      assert(row.size() == before + c.channels && "an obstacle reports the same channels every time");
    }
    // Pads with zeros when the obstacle is gone, so the columns after it do not shift. With 3
    // values before and 2 channels, the row is 5 wide either way.
    row.resize(before + c.channels, 0.0);
  }
  times_.push_back(at);
  rows_.push_back(std::move(row));
}

void TimelineRecorder::WriteCsv(std::ostream& out) const {
  out << "time";
  for (const Channel& c : channels_) out << ',' << c.name;
  out << '\n';
  char text[32];
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    std::snprintf(text, sizeof text, "%.2f", times_[i]);
    out << text;
    for (const double v : rows_[i]) {
      std::snprintf(text, sizeof text, ",%.3f", v);
      out << text;
    }
    out << '\n';
  }
}

}  // namespace tandem
