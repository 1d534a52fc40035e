/*
 * Keeps running averages of the frame time and its parts, and draws them as text. The frame
 * callback updates the averages and the GUI callback only formats them, so drawing more than once
 * does not disturb the figures.
 */
#include "presentation/ShowFps.h"

#include <cmath>
#include <cstdio>

#include "platform/scene/FrameBudget.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/scene/Runtime.h"

namespace tandem {
namespace {

// Moves the average a tenth of the way to the sample: from 10 ms, a 20 ms frame gives 11 ms.
void Smooth(double& value, platform::FrameBudget::Duration sample) {
  value += (platform::FrameBudget::Milliseconds(sample) - value) * static_cast<double>(ShowFps::kSmoothing);
}

}  // namespace

void ShowFps::OnCreate() { runtime().App().SetTargetFrameRate(kTargetFrameRate); }

void ShowFps::OnFrame() {
  // Unscaled time keeps the readout true to real frames when game time is slowed or paused.
  deltaTime += (static_cast<float>(runtime().Time().UnscaledDeltaTime().Value()) - deltaTime) * kSmoothing;
  if (!runtime().MeasuresFrames()) return;
  // The budget is the previous frame's: this one is still running.
  const platform::FrameBudget& last = runtime().LastFrameBudget();
  Smooth(split.update, last.update);
  Smooth(split.physics, last.physics);
  Smooth(split.drawList, last.drawList);
  Smooth(split.present, last.present);
}

std::string ShowFps::Format(float dt) {
  char text[64];
  // A time of 0.0166 s gives 60.24, shown as 60; zero, as before the first frame, gives 0 instead
  // of a division by zero.
  const double fps = dt > 0.0f ? std::round(1.0 / static_cast<double>(dt)) : 0.0;
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", static_cast<double>(dt) * 1000.0, fps);
  return text;
}

std::string ShowFps::Format(const Split& s) {
  char text[128];
  std::snprintf(text, sizeof text, "update %.2f  physics %.2f  draw list %.2f  present %.2f ms", s.update, s.physics,
                s.drawList, s.present);
  return text;
}

void ShowFps::OnGui(platform::ImmediateGui& gui) {
  const int w = runtime().Display().Width();
  const int h = runtime().Display().Height();
  // Integer arithmetic: a height of 1080 gives 21 pixels, used as both font size and line height.
  const int s = h * 2 / 100;
  platform::GuiStyle style;
  style.alignment = platform::TextAlignment::UpperLeft;
  style.fontSize = s;
  style.color = platform::Color::Red();
  gui.Label({0.0f, 0.0f, static_cast<float>(w), static_cast<float>(s)}, Format(deltaTime), style);
  if (runtime().MeasuresFrames())
    gui.Label({0.0f, static_cast<float>(s), static_cast<float>(w), static_cast<float>(s)}, Format(split), style);
}

}  // namespace tandem
