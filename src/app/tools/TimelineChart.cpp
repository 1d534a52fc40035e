/*
 * Lays out the recorder's rows as an image with labels on the left, one strip per channel and a
 * time axis underneath. Write paints from back to front: band shading, grid and axis numbers
 * first, then each strip's label and its bars or trace, so later fills cover earlier ones. The
 * rows are read by channel index and paired with the times by row index, so both must come from
 * the same recording. A row is drawn over the time from the previous row up to its own.
 */
#include "app/tools/TimelineChart.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <ostream>
#include <string>

#include "app/tools/TimelineRecorder.h"
#include "platform/scene/PngFile.h"

namespace tandem {
namespace {

using platform::PngFile;

/// Pixels per font pixel; 2.
constexpr int kFontScale = 2;
/// Height of the time labels under the strips, pixels; 24.
constexpr int kAxisHeight = 24;
// The game's own palette, 0xRRGGBB: paper, outline ink, grid lines, every other strip.
constexpr std::uint32_t kPaper = 0xfffaf2;
constexpr std::uint32_t kInk = 0x3b2a33;
constexpr std::uint32_t kGrid = 0xe6dcd6;
constexpr std::uint32_t kBandShade = 0xf6efe8;

// One character of the font. A row value of 16 sets only the leftmost pixel and 1 only the
// rightmost.
struct Glyph {
  char c;
  std::array<std::uint8_t, 7> rows;  // 5 bits a row, high bit on the left
};

// A 5 x 7 capital font: enough for obstacle names and numbers.
constexpr std::array kGlyphs{
    Glyph{'A', {14, 17, 17, 31, 17, 17, 17}}, Glyph{'B', {30, 17, 17, 30, 17, 17, 30}},
    Glyph{'C', {14, 17, 16, 16, 16, 17, 14}}, Glyph{'D', {30, 17, 17, 17, 17, 17, 30}},
    Glyph{'E', {31, 16, 16, 30, 16, 16, 31}}, Glyph{'F', {31, 16, 16, 30, 16, 16, 16}},
    Glyph{'G', {14, 17, 16, 23, 17, 17, 15}}, Glyph{'H', {17, 17, 17, 31, 17, 17, 17}},
    Glyph{'I', {14, 4, 4, 4, 4, 4, 14}},      Glyph{'J', {7, 2, 2, 2, 2, 18, 12}},
    Glyph{'K', {17, 18, 20, 24, 20, 18, 17}}, Glyph{'L', {16, 16, 16, 16, 16, 16, 31}},
    Glyph{'M', {17, 27, 21, 21, 17, 17, 17}}, Glyph{'N', {17, 17, 25, 21, 19, 17, 17}},
    Glyph{'O', {14, 17, 17, 17, 17, 17, 14}}, Glyph{'P', {30, 17, 17, 30, 16, 16, 16}},
    Glyph{'Q', {14, 17, 17, 17, 21, 18, 13}}, Glyph{'R', {30, 17, 17, 30, 20, 18, 17}},
    Glyph{'S', {15, 16, 16, 14, 1, 1, 30}},   Glyph{'T', {31, 4, 4, 4, 4, 4, 4}},
    Glyph{'U', {17, 17, 17, 17, 17, 17, 14}}, Glyph{'V', {17, 17, 17, 17, 17, 10, 4}},
    Glyph{'W', {17, 17, 17, 21, 21, 21, 10}}, Glyph{'X', {17, 17, 10, 4, 10, 17, 17}},
    Glyph{'Y', {17, 17, 10, 4, 4, 4, 4}},     Glyph{'Z', {31, 1, 2, 4, 8, 16, 31}},
    Glyph{'0', {14, 17, 19, 21, 25, 17, 14}}, Glyph{'1', {4, 12, 4, 4, 4, 4, 14}},
    Glyph{'2', {14, 17, 1, 2, 4, 8, 31}},     Glyph{'3', {31, 2, 4, 2, 1, 17, 14}},
    Glyph{'4', {2, 6, 10, 18, 31, 2, 2}},     Glyph{'5', {31, 16, 30, 1, 1, 17, 14}},
    Glyph{'6', {6, 8, 16, 30, 17, 17, 14}},   Glyph{'7', {31, 1, 2, 4, 8, 8, 8}},
    Glyph{'8', {14, 17, 17, 14, 17, 17, 14}}, Glyph{'9', {14, 17, 17, 15, 1, 2, 12}},
    Glyph{'.', {0, 0, 0, 0, 0, 12, 12}},      Glyph{'-', {0, 0, 0, 31, 0, 0, 0}},
    Glyph{'_', {0, 0, 0, 0, 0, 0, 31}},       Glyph{'(', {2, 4, 8, 8, 8, 4, 2}},
    Glyph{')', {8, 4, 2, 2, 2, 4, 8}},        Glyph{'/', {1, 1, 2, 4, 8, 16, 16}},
};

/// Draws `text` with its top-left corner at (x, y); characters the font lacks leave a gap.
void Text(PngFile& png, int x, int y, const std::string& text, std::uint32_t colour) {
  for (const char raw : text) {
    // The font has capitals only. The cast to unsigned char is needed because toupper is undefined
    // for negative values other than EOF, which a signed char can hold.
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
    for (const Glyph& g : kGlyphs) {
      if (g.c != c) continue;
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if ((g.rows[static_cast<std::size_t>(row)] >> (4 - col)) & 1)
            png.Fill(x + col * kFontScale, y + row * kFontScale, kFontScale, kFontScale, colour);
    }
    // Five columns plus one blank make 12 pixels a character at scale 2. The step is taken whether
    // or not a glyph was found.
    x += 6 * kFontScale;
  }
}

/// Bar colour of an on/off channel, by what its name says it is.
std::uint32_t BarColour(const std::string& name) {
  // The first match wins, so the order of the tests matters. The space before "on" keeps a word
  // such as "stone" from matching.
  if (name.find(" on") != std::string::npos) return 0xf07a3a;       // fire
  if (name.find("falls") != std::string::npos) return 0x5fb8e0;     // ice
  if (name.find("charging") != std::string::npos) return 0xe0485a;  // enemy
  return 0xb57d53;                                                  // platform shown
}

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

}  // namespace

void TimelineChart::Write(const TimelineRecorder& timeline, std::ostream& out) {
  const auto& channels = timeline.Channels();
  const auto& times = timeline.Times();
  const auto& rows = timeline.Rows();
  // At least one strip is kept, so an empty recording still has room for the notice drawn below.
  const int strips = std::max<int>(1, static_cast<int>(channels.size()));
  PngFile png(kLabelWidth + kPlotWidth + 10, strips * kStripHeight + kAxisHeight + 4, kPaper);
  // The lower limit keeps the division in xOf away from zero when the only row is at time 0.
  const double end = times.empty() ? 1.0 : std::max(times.back(), 0.02);
  // Time 0 lands on the first plot column and `end` on the last. With an end of 10 s, t = 5 gives
  // 310 + lround(499.5) = 810.
  const auto xOf = [end](double t) { return kLabelWidth + static_cast<int>(std::lround(t / end * (kPlotWidth - 1))); };

  for (int s = 0; s < strips; ++s)
    if (s % 2 == 1) png.Fill(0, s * kStripHeight, png.Width(), kStripHeight, kBandShade);
  for (int second = 0; second <= static_cast<int>(end); ++second) {
    png.Fill(xOf(second), 0, 1, strips * kStripHeight, kGrid);
    // Runs longer than 30 s are numbered every 5 s so the numbers do not crowd; the grid lines
    // stay one second apart.
    if (second % (end > 30 ? 5 : 1) == 0) Text(png, xOf(second) - 5, strips * kStripHeight + 6, std::to_string(second), kInk);
  }
  if (channels.empty()) Text(png, 8, 6, "no timed obstacles", kInk);

  for (std::size_t c = 0; c < channels.size(); ++c) {
    const int top = static_cast<int>(c) * kStripHeight;
    double lo = 0.0, hi = 1.0;
    if (!channels[c].onOff && !rows.empty()) {
      // Starting from the first row rather than 0 and 1 lets the scale fit the data, for example
      // 40 to 42. On/off channels and empty recordings keep 0 to 1.
      lo = hi = rows.front()[c];
      for (const auto& row : rows) {
        lo = std::min(lo, row[c]);
        hi = std::max(hi, row[c]);
      }
    }
    std::string label = channels[c].name;
    if (!channels[c].onOff) label += " " + Number(lo) + "/" + Number(hi);
    // (310 - 10) / 12 leaves 25 characters. The range stands last, so a long name pushes it out
    // first.
    Text(png, 6, top + 6, label.substr(0, (kLabelWidth - 10) / (6 * kFontScale)), kInk);
    int lastY = -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int x0 = xOf(i == 0 ? 0.0 : times[i - 1]);
      // Several physics steps can round to the same column; the minimum width of one pixel keeps a
      // short event visible.
      const int x1 = std::max(x0 + 1, xOf(times[i]));
      const double v = rows[i][c];
      if (channels[c].onOff) {
        // The thresholds lie midway between the reported levels 0, 0.5 and 1, so no exact
        // comparison of doubles is needed.
        if (v > 0.75) {
          png.Fill(x0, top + 4, x1 - x0, kStripHeight - 8, BarColour(channels[c].name));
        } else if (v > 0.25) {  // about to: a thin bar along the bottom
          png.Fill(x0, top + kStripHeight - 9, x1 - x0, 5, BarColour(channels[c].name));
        }
        continue;
      }
      // A channel that never changes has hi equal to lo; it is drawn mid-strip instead of dividing
      // by zero.
      const double f = hi > lo ? (v - lo) / (hi - lo) : 0.5;
      // Pixel rows grow downwards, so f is subtracted: the least value sits at top + 22 and the
      // greatest at top + 4, inside the 26 pixel strip.
      const int y = top + kStripHeight - 4 - static_cast<int>(std::lround(f * (kStripHeight - 8)));
      // -1 marks that there is no earlier value, as a real y is at least 4. Later rows get a
      // vertical stroke from the old height to the new one, which joins the trace.
      const int from = lastY < 0 ? y : lastY;
      png.Fill(x0, std::min(from, y), 2, std::abs(from - y) + 2, kInk);
      png.Fill(x0, y, x1 - x0 + 1, 2, kInk);
      lastY = y;
    }
    png.Fill(kLabelWidth, top + kStripHeight - 1, kPlotWidth, 1, kGrid);
  }
  png.Fill(kLabelWidth - 1, 0, 1, strips * kStripHeight, kInk);
  png.Write(out);
}

}  // namespace tandem
