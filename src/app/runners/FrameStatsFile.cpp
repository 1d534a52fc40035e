/*
 * Writes frame timings as CSV: Create opens the file and writes the header, then Row adds a line
 * per call. The columns in both must keep the same order.
 */
#include "app/runners/FrameStatsFile.h"

#include <cstdio>

#include "platform/storage/FileRule.h"

namespace tandem {

std::optional<FrameStatsFile> FrameStatsFile::Create(const std::string& path, std::string& error) {
  auto opened = platform::FileRule::Write(path, platform::FileKind::Trace, platform::FileRule::WriteMode::Replace);
  if (!opened.file) {
    error = "cannot write frame stats: " + opened.problem.message;
    return std::nullopt;
  }
  std::unique_ptr<std::ostream> out = std::move(opened.file);
  *out << "frame,level,update_ms,physics_ms,draw_list_ms,present_ms,game_cpu_ms,frame_ms,shown_s\n" << std::flush;
  return FrameStatsFile(std::move(out));
}

void FrameStatsFile::Row(const platform::FrameBudget& b, int level) {
  using platform::FrameBudget;
  // The first row has no frame before it and gets 0. After frames shown at 10 ms and 26.7 ms, the
  // second row says 16.700.
  const double frameMs = frames_ > 0 ? FrameBudget::Milliseconds(b.presentedAt - previous_) : 0.0;
  previous_ = b.presentedAt;
  const double shown = std::chrono::duration<double>(b.presentedAt.time_since_epoch()).count();
  char row[256];
  // Counts up while formatting, after the test above, so the first row is number 1.
  std::snprintf(row, sizeof row, "%lld,%d,%.4f,%.4f,%.4f,%.4f,%.4f,%.3f,%.6f\n", ++frames_, level,
                FrameBudget::Milliseconds(b.update), FrameBudget::Milliseconds(b.physics),
                FrameBudget::Milliseconds(b.drawList), FrameBudget::Milliseconds(b.present),
                FrameBudget::Milliseconds(b.GameCpu()), frameMs, shown);
  *out_ << row << std::flush;
}

}  // namespace tandem
