// A bare SDL program: opens a window as the game does (same size, flags and renderer),
// presents one cleared frame and prints the monotonic clock at that moment, so that a
// launcher that read the same clock just before starting it knows how long a window
// takes to show anything at all on this machine. Then it does the least a loading screen
// must before a level shows: waits the loading screen's pause and presents three more
// frames at the game's frame-rate cap, and prints the clock again ("floor"). scripts/bench
// sets the game against both.
#include <SDL.h>

#include <cstdio>
#include <ctime>

namespace {

/// Window size, pixels; the game's default 1280 x 720.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
/// The loading screen's pause before its load begins, seconds; 0.1 (LoadingManager).
constexpr double kLoadingPause = 0.1;
/// Frames the loading screen shows after its pause at the least; 3.
constexpr int kLoadingFrames = 3;
/// The loading screen's frame-rate cap, frames per second; 60.
constexpr double kFrameRate = 60.0;

double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

int main(int /*argc*/, char** /*argv*/) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 2;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (renderer == nullptr && window != nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    SDL_Quit();
    return 2;
  }
  // One pass over the events, as every frame of the game starts with one.
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  const double first = MonotonicSeconds();
  std::printf("presented %.6f\n", first);
  std::fflush(stdout);
  // The pause ends with a frame; each of the three after it waits its turn at the cap.
  double due = first + kLoadingPause + 1.0 / kFrameRate;
  for (int frame = 0; frame < kLoadingFrames; ++frame, due += 1.0 / kFrameRate) {
    while (MonotonicSeconds() < due) SDL_Delay(1);
    while (SDL_PollEvent(&event) != 0) {
    }
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  }
  std::printf("floor %.6f\n", MonotonicSeconds());
  std::fflush(stdout);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
