#include "presentation/ShowFps.h"

#include <cmath>
#include <cstdio>

#include "platform/ImmediateGui.h"
#include "platform/Runtime.h"

namespace tandem {

void ShowFps::OnCreate() { runtime().App().SetTargetFrameRate(kTargetFrameRate); }

void ShowFps::OnFrame() {
  deltaTime += (static_cast<float>(runtime().Time().UnscaledDeltaTime().Value()) - deltaTime) * kSmoothing;
}

std::string ShowFps::Format(float dt) {
  char text[64];
  const double fps = dt > 0.0f ? std::round(1.0 / static_cast<double>(dt)) : 0.0;
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", static_cast<double>(dt) * 1000.0, fps);
  return text;
}

void ShowFps::OnGui(platform::ImmediateGui& gui) {
  const int w = runtime().Display().Width();
  const int h = runtime().Display().Height();
  const int s = h * 2 / 100;
  platform::GuiStyle style;
  style.alignment = platform::TextAlignment::UpperLeft;
  style.fontSize = s;
  style.color = platform::Color::Red();
  gui.Label({0.0f, 0.0f, static_cast<float>(w), static_cast<float>(s)}, Format(deltaTime), style);
}

}  // namespace tandem
