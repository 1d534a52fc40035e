#pragma once

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "support/TempFolder.h"

namespace tandem::testing {

/// Sets an environment variable for the life of the object (SDL reads its driver choice
/// from the environment when a subsystem starts), then puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_.c_str(), old_->c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

/// A CPU drawing target that needs no display: a surface with a software renderer.
class SoftwareTarget {
 public:
  SoftwareTarget(int width, int height)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer_(SDL_CreateSoftwareRenderer(surface_.get())) {}

  [[nodiscard]] SDL_Renderer* Renderer() const { return renderer_.get(); }
  [[nodiscard]] SDL_Color Pixel(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    SDL_Color c;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  [[nodiscard]] int Width() const { return surface_->w; }
  [[nodiscard]] int Height() const { return surface_->h; }

 private:
  struct Free {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  std::unique_ptr<SDL_Surface, Free> surface_;
  std::unique_ptr<SDL_Renderer, Free> renderer_;
};

/// Writes `<folder>/<name>.svg` of `width` x `height` user units with `body` inside.
inline void WriteSvg(const std::filesystem::path& folder, const std::string& name, int width, int height,
                     const std::string& body) {
  const std::string w = std::to_string(width);
  const std::string h = std::to_string(height);
  WriteBytes(folder / (name + ".svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
                                           "\" viewBox=\"0 0 " + w + " " + h + "\">" + body + "</svg>");
}

/// A square picture, red on its left half and blue on its right: shows mirroring and
/// turning at a glance.
inline void WriteRedBlueSvg(const std::filesystem::path& folder, const std::string& name) {
  WriteSvg(folder, name, 100, 100,
           "<rect x=\"0\" y=\"0\" width=\"50\" height=\"100\" fill=\"#ff0000\"/>"
           "<rect x=\"50\" y=\"0\" width=\"50\" height=\"100\" fill=\"#0000ff\"/>");
}

}  // namespace tandem::testing
