#include "platform/sdl/SdlSceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/scene/Camera.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Image.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/TextLabel.h"
#include "platform/scene/Transform.h"
#include "platform/scene/Application.h"
#include "platform/sdl/CanvasLayout.h"
#include "platform/sdl/PlainText.h"
#include "platform/sdl/SdlDeleter.h"
#include "platform/sdl/SdlImmediateGui.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SvgTextureCache.h"

namespace tandem::platform {
namespace {

/// Repetitions smaller than this count as one, so a zero scale cannot mean endless tiles.
constexpr float kMinTextureScale = 1e-3f;
/// How far each tile of a repeated surface reaches over its neighbour to the right and
/// above, pixels; 0.75. Tiles that only meet leave a faint line of the clear colour where
/// their edges fall between pixels.
constexpr float kTileOverlap = 0.75f;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void Tint(SDL_Texture* texture, Color c) {
  SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
  SDL_SetTextureAlphaMod(texture, Channel(c.a));
}

/// Fractional part in [0, 1), also for negative offsets.
float Wrap01(float v) {
  const float f = v - std::floor(v);
  return f >= 1.0f ? 0.0f : f;
}

/// Maps world points to pixels for the main camera on a target of this size.
struct View {
  Vector3 centre;
  float pixelsPerUnit = 1.0f;
  float width = 0.0f;
  float height = 0.0f;

  [[nodiscard]] SDL_FPoint ToScreen(Vector3 world) const {
    return {width * 0.5f + (world.x - centre.x) * pixelsPerUnit, height * 0.5f - (world.y - centre.y) * pixelsPerUnit};
  }
};

/// The pixels an item covers on screen, and the size its picture is drawn at there (a
/// surface's one tile).
struct Footprint {
  float width;
  float height;
  float pictureWidth;
  float pictureHeight;
};

/// Nothing for an item too small or too clear to draw.
std::optional<Footprint> FootprintOf(const DrawList::Item& item, float pixelsPerUnit) {
  const float pw = std::abs(item.size.x * item.scale.x) * pixelsPerUnit;
  const float ph = std::abs(item.size.y * item.scale.y) * pixelsPerUnit;
  if (pw < 0.5f || ph < 0.5f || item.color.a <= 0.0f) return std::nullopt;
  if (item.kind != DrawList::Kind::Surface) return Footprint{pw, ph, pw, ph};
  // A surface repeats one tile textureScale times across itself.
  const float nx = std::max(kMinTextureScale, std::abs(item.textureScale.x));
  const float ny = std::max(kMinTextureScale, std::abs(item.textureScale.y));
  return Footprint{pw, ph, pw / nx, ph / ny};
}

}  // namespace

SdlSceneRenderer::SdlSceneRenderer(SDL_Renderer* renderer, SvgTextureCache& art, SdlText& text)
    : renderer_(renderer), art_(art), text_(text) {}

void SdlSceneRenderer::Draw(const Runtime& runtime, const SdlImmediateGui* gui) {
  art_.StartFrame();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const Camera* camera = Camera::Main(runtime);
  const Color back = camera != nullptr ? camera->BackgroundColor() : Color{0.0f, 0.0f, 0.0f, 1.0f};
  SDL_SetRenderDrawColor(renderer_, Channel(back.r), Channel(back.g), Channel(back.b), 255);
  SDL_RenderClear(renderer_);
  buildTime_ = {};
  DrawWorld(runtime);
  DrawCanvases(runtime);
  if (gui != nullptr) gui->Draw(text_, renderer_);
}

void SdlSceneRenderer::DrawWorld(const Runtime& runtime) {
  const Camera* camera = Camera::Main(runtime);
  if (camera == nullptr || camera->OrthographicSize() <= 0.0f) return;
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) return;
  const View view{camera->transform().Position(), static_cast<float>(h) / (2.0f * camera->OrthographicSize()),
                  static_cast<float>(w), static_cast<float>(h)};
  pixelsPerUnit_ = view.pixelsPerUnit;

  const auto buildStart = std::chrono::steady_clock::now();
  const DrawList list = DrawList::Build(runtime);
  buildTime_ += std::chrono::steady_clock::now() - buildStart;
  for (const DrawList::Item& item : list.Items()) {
    const SDL_FPoint centre = view.ToScreen(item.position);
    const auto footprint = FootprintOf(item, view.pixelsPerUnit);
    if (!footprint) continue;
    const float pw = footprint->width;
    const float ph = footprint->height;
    // SDL turns clockwise on a y-down screen; the world turns counter-clockwise, y up.
    const double angle = -static_cast<double>(item.rotationZ);

    if (item.kind != DrawList::Kind::Surface) {
      SDL_Texture* texture = art_.Get(item.picture.name, pw, ph);
      if (texture == nullptr) continue;
      Tint(texture, item.color);
      int flip = SDL_FLIP_NONE;
      if (item.flipX != (item.scale.x < 0.0f)) flip |= SDL_FLIP_HORIZONTAL;
      if (item.scale.y < 0.0f) flip |= SDL_FLIP_VERTICAL;
      const SDL_FRect dst{centre.x - pw * 0.5f, centre.y - ph * 0.5f, pw, ph};
      SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
      continue;
    }

    // A surface repeats one tile textureScale times across itself; the offset shifts the
    // tiles left (x) and down (y) by that fraction of a tile, wrapping around.
    const float tw = footprint->pictureWidth;
    const float th = footprint->pictureHeight;
    SDL_Texture* texture = art_.Get(item.picture.name, tw, th);
    if (texture == nullptr) continue;
    Tint(texture, item.color);
    int texW = 0;
    int texH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    // The rasterized picture fills its texture up to a fraction of the last column and
    // row; tiles cut from that partly empty edge would show a seam where they meet.
    if (texW > 2) --texW;
    if (texH > 2) --texH;
    const double radians = static_cast<double>(item.rotationZ) * std::numbers::pi / 180.0;
    const auto cosA = static_cast<float>(std::cos(radians));
    const auto sinA = static_cast<float>(std::sin(radians));
    const float startX = -Wrap01(item.textureOffset.x) * tw;
    const float startY = -Wrap01(item.textureOffset.y) * th;
    // Local coordinates: origin at the surface's lower-left corner, y up.
    for (float y0 = startY; y0 < ph - 0.01f; y0 += th) {
      const float cy0 = std::max(0.0f, y0);
      const float cy1 = std::min(ph, y0 + th);
      if (cy1 - cy0 < 0.01f) continue;
      for (float x0 = startX; x0 < pw - 0.01f; x0 += tw) {
        const float cx0 = std::max(0.0f, x0);
        const float cx1 = std::min(pw, x0 + tw);
        if (cx1 - cx0 < 0.01f) continue;
        // Texture rows run top down: the tile's top edge (y0 + th) is row 0.
        const SDL_Rect src{static_cast<int>(std::lround((cx0 - x0) / tw * static_cast<float>(texW))),
                           static_cast<int>(std::lround((y0 + th - cy1) / th * static_cast<float>(texH))),
                           std::max(1, static_cast<int>(std::lround((cx1 - cx0) / tw * static_cast<float>(texW)))),
                           std::max(1, static_cast<int>(std::lround((cy1 - cy0) / th * static_cast<float>(texH))))};
        // Inner edges overlap the next tile; the surface's own edges stay where they are.
        const float reachX = cx1 < pw - 0.01f ? kTileOverlap : 0.0f;
        const float reachY = cy1 < ph - 0.01f ? kTileOverlap : 0.0f;
        // Offset of the piece's centre from the surface's centre, in screen axes (y down).
        const float dx = (cx0 + cx1 + reachX) * 0.5f - pw * 0.5f;
        const float dy = ph * 0.5f - (cy0 + cy1 + reachY) * 0.5f;
        const float sx = centre.x + dx * cosA + dy * sinA;
        const float sy = centre.y - dx * sinA + dy * cosA;
        const float pieceW = cx1 - cx0 + reachX;
        const float pieceH = cy1 - cy0 + reachY;
        const SDL_FRect dst{sx - pieceW * 0.5f, sy - pieceH * 0.5f, pieceW, pieceH};
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, SDL_FLIP_NONE);
      }
    }
  }
}

void SdlSceneRenderer::PrepareWorld(const DrawList& list) {
  if (pixelsPerUnit_ <= 0.0f) return;
  std::vector<SvgTextureCache::Request> requests;
  for (const DrawList::Item& item : list.Items())
    if (const auto footprint = FootprintOf(item, pixelsPerUnit_))
      requests.push_back({item.picture.name, footprint->pictureWidth, footprint->pictureHeight});
  art_.Prepare(requests);
}

void SdlSceneRenderer::DrawCanvases(const Runtime& runtime) {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const auto buildStart = std::chrono::steady_clock::now();
  const CanvasLayout layout = CanvasLayout::Build(runtime, w, h);
  buildTime_ += std::chrono::steady_clock::now() - buildStart;
  for (const CanvasLayout::Element& element : layout.Elements()) {
    for (const auto& component : element.object->Components()) {
      if (!component->IsActiveAndEnabled()) continue;
      const ScreenRect& r = element.rect;
      if (const auto* image = dynamic_cast<const Image*>(component.get())) {
        const Color tint = image->Tint();
        const float fill = image->FillAmount();
        if (tint.a <= 0.0f || fill <= 0.0f || r.width < 0.5f || r.height < 0.5f) continue;
        if (image->Picture().Empty()) {
          // An image without a picture is a plain tinted rectangle (fades, dim layers).
          SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
          SDL_SetRenderDrawColor(renderer_, Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a));
          const SDL_FRect rect{r.x, r.y, r.width * fill, r.height};
          SDL_RenderFillRectF(renderer_, &rect);
          continue;
        }
        SDL_FRect dst{r.x, r.y, r.width, r.height};
        if (image->PreserveAspect()) {
          const float aspect = art_.AspectOf(image->Picture().name);
          const float fitW = std::min(r.width, r.height * aspect);
          const float fitH = fitW / aspect;
          dst = {r.x + (r.width - fitW) * 0.5f, r.y + (r.height - fitH) * 0.5f, fitW, fitH};
        }
        SDL_Texture* texture = art_.Get(image->Picture().name, dst.w, dst.h);
        if (texture == nullptr) continue;
        Tint(texture, tint);
        int texW = 0;
        int texH = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
        const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(texW) * fill))), texH};
        dst.w *= fill;
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, -static_cast<double>(element.rotationDegrees), nullptr,
                          SDL_FLIP_NONE);
      } else if (const auto* label = dynamic_cast<const TextLabel*>(component.get())) {
        if (drawsText_) DrawLabel(*label, r, element.pixelsPerUnit, runtime.App().TextScale());
      }
    }
  }
}

void SdlSceneRenderer::DrawLabel(const TextLabel& label, const ScreenRect& r, float pixelsPerUnit, float textScale) {
  const std::string text = PlainText::Of(label.Text(), label.RichText());
  // Drawn at the player's text size; a grown text never shrinks below its laid-out size.
  const float designed = label.FontSize() * pixelsPerUnit;
  const float size = designed * textScale;
  if (label.OutlineWidth() > 0.0f) {
    // Copies in the outline's colour all round the letters make the ring: a ring at the
    // full width and, for wide ones, one at half, so thin strokes leave no gap.
    const float width = std::max(kThinnestOutline, label.OutlineWidth() * pixelsPerUnit);
    Color ring = label.OutlineColor();
    ring.a *= label.TextColor().a;
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    for (const float radius : {width, width * 0.5f}) {
      if (radius < width && width < kInnerRingFrom) break;
      const int copies = std::max(8, static_cast<int>(std::ceil(kTurn * radius / kOutlineStep)));
      for (int i = 0; i < copies; ++i) {
        const float angle = kTurn * static_cast<float>(i) / static_cast<float>(copies);
        const ScreenRect at{r.x + radius * std::cos(angle), r.y + radius * std::sin(angle), r.width, r.height};
        text_.Draw(text, at, size, label.Alignment(), ring, designed);
      }
    }
  }
  text_.Draw(text, r, size, label.Alignment(), label.TextColor(), designed);
}

}  // namespace tandem::platform
