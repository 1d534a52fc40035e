#pragma once

namespace tandem::platform {

/// Size of the drawing surface in pixels; set by the display backend.
class Screen {
 public:
  /// Default size of a headless run, pixels: a 1280x720 landscape screen.
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
};

}  // namespace tandem::platform
