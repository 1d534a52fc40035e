/*
 * Writes frames with fixed timings to a CSV file in a temporary folder and compares the text read
 * back with the expected lines. Create opens the file and reports a failure through the error
 * string; each Row call then adds one line. The file object is still open when the test reads the
 * rows.
 */
#include "app/runners/FrameStatsFile.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace tandem {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(FrameStatsFile, OneRowPerFrameWithTheGamesShareAndTheTimeBetweenFrames) {
  const testing::TempFolder folder;
  const std::string path = (folder.Path() / "frames.csv").string();
  std::string error;
  auto file = FrameStatsFile::Create(path, error);
  ASSERT_TRUE(file) << error;
  using std::chrono::microseconds;
  platform::FrameBudget budget;
  budget.update = microseconds(250);
  budget.physics = microseconds(125);
  budget.drawList = microseconds(75);
  budget.present = microseconds(4000);
  budget.presentedAt = std::chrono::steady_clock::time_point(std::chrono::seconds(100));
  file->Row(budget, 0);
  // Showing the second frame 16500 microseconds later gives its row frame_ms 16.500 and moves
  // shown_s from 100.000000 to 100.016500. The first row has no frame before it, so its frame_ms
  // is 0.000.
  budget.presentedAt += microseconds(16500);
  file->Row(budget, 10);

  // Rows are on disk as soon as they are written: a run stopped from outside keeps them.
  const auto lines = Lines(testing::ReadBytes(path));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "frame,level,update_ms,physics_ms,draw_list_ms,present_ms,game_cpu_ms,frame_ms,shown_s");
  // game_cpu_ms adds update, physics and draw list: 0.25 + 0.125 + 0.075 = 0.45 ms. The 4 ms of
  // present stay out of it.
  EXPECT_EQ(lines[1], "1,0,0.2500,0.1250,0.0750,4.0000,0.4500,0.000,100.000000");
  EXPECT_EQ(lines[2], "2,10,0.2500,0.1250,0.0750,4.0000,0.4500,16.500,100.016500");
}

TEST(FrameStatsFile, AnUnwritablePathIsNamed) {
  const testing::TempFolder folder;
  const std::string path = (folder.Path() / "missing" / "frames.csv").string();
  std::string error;
  EXPECT_FALSE(FrameStatsFile::Create(path, error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
}

}  // namespace
}  // namespace tandem
