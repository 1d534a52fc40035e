#include "platform/sdl/SdlRendererWarmUp.h"

#include <array>

#include "platform/sdl/SdlDeleter.h"

namespace tandem::platform {
namespace {

/// Edge of the warm-up textures, pixels; 4.
constexpr int kEdge = 4;

/// A texture like the ones the game draws: pictures come from RGBA surfaces and are
/// filtered, text comes from SDL_ttf's ARGB surfaces and is not.
TexturePtr MakeTexture(SDL_Renderer* renderer, Uint32 format, SDL_ScaleMode scale) {
  const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kEdge, kEdge, 32, format));
  if (surface == nullptr) return nullptr;
  SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 128));
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
  if (texture == nullptr) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), scale);
  return texture;
}

}  // namespace

void SdlRendererWarmUp::Draw(SDL_Renderer* renderer) {
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(renderer, &blend);
  SDL_Color colour{};
  SDL_GetRenderDrawColor(renderer, &colour.r, &colour.g, &colour.b, &colour.a);
  const std::array textures{MakeTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_ScaleModeLinear),
                            MakeTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_ScaleModeNearest)};
  for (const TexturePtr& texture : textures) {
    if (texture == nullptr) continue;
    // Exact copies, stretched ones, turned and flipped ones, plain and tinted.
    const std::array<SDL_FRect, 3> places{SDL_FRect{0, 0, kEdge, kEdge}, SDL_FRect{0, 0, 37.5f, 21.25f},
                                          SDL_FRect{0, 0, 1.5f, 2.5f}};
    for (const SDL_FRect& place : places) {
      for (const double angle : {0.0, 17.0}) {
        for (const SDL_RendererFlip flip : {SDL_FLIP_NONE, SDL_FLIP_HORIZONTAL}) {
          SDL_SetTextureColorMod(texture.get(), 255, 255, 255);
          SDL_SetTextureAlphaMod(texture.get(), 255);
          SDL_RenderCopyExF(renderer, texture.get(), nullptr, &place, angle, nullptr, flip);
          SDL_SetTextureColorMod(texture.get(), 200, 100, 50);
          SDL_SetTextureAlphaMod(texture.get(), 100);
          SDL_RenderCopyExF(renderer, texture.get(), nullptr, &place, angle, nullptr, flip);
        }
      }
    }
    const SDL_Rect part{1, 1, 2, 2};
    const SDL_FRect place{0, 0, 10, 10};
    SDL_RenderCopyF(renderer, texture.get(), &part, &place);
  }
  for (const SDL_BlendMode mode : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE}) {
    SDL_SetRenderDrawBlendMode(renderer, mode);
    SDL_SetRenderDrawColor(renderer, 10, 20, 30, 128);
    const SDL_FRect rect{0, 0, 12.5f, 7.5f};
    SDL_RenderFillRectF(renderer, &rect);
  }
  SDL_SetRenderDrawBlendMode(renderer, blend);
  SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
  // The textures go now; the driver keeps what it built for them.
  SDL_RenderFlush(renderer);
}

}  // namespace tandem::platform
