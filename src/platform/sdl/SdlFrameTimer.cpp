#include "platform/sdl/SdlFrameTimer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/scene/FrameTicks.h"

namespace tandem::platform {

SdlFrameTimer::SdlFrameTimer(bool deterministic)
    : deterministic_(deterministic), frequency_(SDL_GetPerformanceFrequency()) {}

double SdlFrameTimer::Now() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(frequency_);
}

Seconds SdlFrameTimer::Clamp(Seconds measured) {
  return std::clamp(measured, Seconds{0.0}, kMaxFrameTime);
}

Seconds SdlFrameTimer::InTicks(Seconds measured, Seconds& carry) {
  const Seconds owed = Clamp(measured) + carry;
  // Never a frame of no time: two frames ending at one moment could not be told apart.
  // Frames that short (above 480 a second, which the frame cap never allows) run ahead
  // of the clock rather than owe it more and more.
  const int ticks = std::max(1, FrameTicks::Of(owed));
  const Seconds frame = FrameTicks::ToSeconds(ticks);
  carry = std::max(owed - frame, Seconds{-0.5 / FrameTicks::kPerSecond});
  return frame;
}

Seconds SdlFrameTimer::NextFrame(int targetFrameRate) {
  double now = Now();
  if (last_ < 0.0) {
    last_ = now;
    return kFixedFrameTime;
  }
  if (targetFrameRate > 0) {
    const double due = last_ + 1.0 / targetFrameRate;
    // Sleep the whole milliseconds, then yield through the last fraction: sleeping
    // only whole milliseconds ended every frame early and ran a 60 fps cap at ~64.
    if (now < due) {
      const auto ms = static_cast<Uint32>(std::floor((due - now) * 1000.0));
      if (ms > 0) SDL_Delay(ms);
      while ((now = Now()) < due) std::this_thread::yield();
    }
  }
  const Seconds measured{now - last_};
  last_ = now;
  return deterministic_ ? kFixedFrameTime : InTicks(measured, carry_);
}

}  // namespace tandem::platform
