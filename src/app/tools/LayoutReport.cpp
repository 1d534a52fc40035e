#include "app/tools/LayoutReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "characters/PairSpread.h"
#include "characters/PlayerController.h"
#include "level/DoorController.h"
#include "level/Manager.h"
#include "obstacles/Fire.h"
#include "platform/ui/TextLabel.h"
#include "world/PhysicsLayers.h"
#include "world/ScreenExtent.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/scene/Camera.h"
#include "platform/storage/FileRule.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Application.h"
#include "platform/PrintableText.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/scene/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/sdl/CanvasLayout.h"
#include "platform/sdl/PlainText.h"
#include "platform/sdl/SdlImmediateGui.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SvgTextureCache.h"
#include "presentation/CameraController.h"

namespace tandem {
namespace {

using nlohmann::json;

/// Pixels of the world box of `size` around `centre`, as the main camera shows it.
json WorldRect(const platform::Camera& camera, int screenHeight, platform::Vector3 centre, platform::Vector2 size) {
  const platform::Vector3 low = camera.WorldToScreenPoint({centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, 0.0f});
  const platform::Vector3 high = camera.WorldToScreenPoint({centre.x + size.x * 0.5f, centre.y + size.y * 0.5f, 0.0f});
  return json::array({low.x, static_cast<float>(screenHeight) - high.y, high.x - low.x, high.y - low.y});
}

/// The picture of a scene object, null when it is hidden.
json PictureRect(const platform::Camera& camera, int screenHeight, const platform::GameObject& object) {
  const auto* sprite = object.GetComponentInChildren<platform::SpriteRenderer>();
  if (sprite == nullptr) return nullptr;
  const platform::Vector3 scale = sprite->transform().LossyScale();
  return WorldRect(camera, screenHeight, sprite->transform().Position(),
                   {sprite->Size().x * std::abs(scale.x), sprite->Size().y * std::abs(scale.y)});
}

/// "#rrggbb" of a colour, its opacity left out.
std::string Hex(platform::Color c) {
  const auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
  return text;
}

std::string PathOf(const platform::GameObject& object);

/// What the checks of the level's looks read beside the pixels: the level and the
/// characters in world units (to place a trace's positions on the screen), every burning
/// flame, and the colours of every label shown.
void DescribeLooks(json& report, platform::Runtime& runtime, const platform::Camera& camera, int width, int height) {
  const float halfWidth = CameraController::LevelHalfWidth(ScreenExtent::kHalfHeight);
  json world{{"level", {-halfWidth, -ScreenExtent::kHalfHeight, 2.0f * halfWidth, 2.0f * ScreenExtent::kHalfHeight}}};
  json bodies = json::array();
  if (const Manager* manager = Manager::instance.Maybe())
    for (const PlayerController* player : {manager->player1, manager->player2}) {
      if (player == nullptr) continue;
      const auto* sprite = player->gameObject().GetComponentInChildren<platform::SpriteRenderer>();
      const platform::Vector3 at = player->transform().Position();
      json body{{"at", {at.x, at.y}}};
      if (sprite != nullptr) {
        const platform::Vector3 centre = sprite->transform().Position();
        body["picture"] = {centre.x - at.x, centre.y - at.y, sprite->Size().x, sprite->Size().y};
      }
      bodies.push_back(body);
    }
  world["characters"] = bodies;
  // Two characters in one place are drawn apart: a picture strays this far from its body.
  world["pictureStray"] = PairSpread::kMostStray;
  report["world"] = world;
  json flames = json::array();
  for (const platform::Component* c : runtime.AllComponents())
    if (const auto* fire = dynamic_cast<const Fire*>(c))
      if (fire->fireObj != nullptr && fire->fireObj->ActiveInHierarchy())
        flames.push_back(PictureRect(camera, height, *fire->fireObj));
  report["flames"] = flames;
  json labels = json::object();
  const platform::CanvasLayout layout = platform::CanvasLayout::Build(runtime, width, height);
  for (const platform::CanvasLayout::Element& element : layout.Elements()) {
    const auto* label = element.object->GetComponent<platform::TextLabel>();
    if (label == nullptr || !label->IsActiveAndEnabled() || label->Text().empty()) continue;
    const platform::ScreenRect& r = element.rect;
    json one{{"rect", {r.x, r.y, r.width, r.height}}, {"fill", Hex(label->TextColor())}, {"outline", nullptr}};
    if (label->OutlineWidth() > 0.0f) {
      one["outline"] = Hex(label->OutlineColor());
      one["outlineWidth"] = label->OutlineWidth() * element.pixelsPerUnit;
    }
    labels[PathOf(*element.object)] = one;
  }
  report["labels"] = labels;
}

std::string PathOf(const platform::GameObject& object) {
  const platform::GameObject* parent = object.Parent();
  // Buttons are named under their panel: the canvas itself is left out.
  if (parent == nullptr || parent->Parent() == nullptr) return object.Name();
  return PathOf(*parent) + "/" + object.Name();
}

using platform::ScreenRect;

json Array(const ScreenRect& r) { return json::array({r.x, r.y, r.width, r.height}); }

/// Pixels of rounding allowed at every edge.
constexpr float kSlack = 1.0f;
/// Room a text drawn over the level keeps from its ground and walls, as a share of the
/// text's height; 0.3.
constexpr float kWorldRoom = 0.3f;

/// How far in from a picture's edge its text must stay: the outline, and the rounded ends
/// of a pill, as shares of the drawn picture's width and height.
struct Insets {
  const char* picture;
  float left, right, top, bottom;  // shares of the width (left, right) and height (top, bottom)
  /// Added to left and right, as a share of the height: a pill's rounded ends.
  float ends;
};
constexpr Insets kInsets[] = {
    {"panel", 0.07f, 0.07f, 0.09f, 0.09f, 0.0f},           // inside the inner line
    {"button-wide", 0.0f, 0.0f, 0.12f, 0.12f, 0.25f},
    {"button-wide-soft", 0.0f, 0.0f, 0.12f, 0.12f, 0.25f},
    {"banner-companion", 0.24f, 0.16f, 0.1f, 0.1f, 0.0f},  // right of the smiley, left of the arrow
    {"title-ribbon", 0.15f, 0.15f, 0.18f, 0.28f, 0.0f},    // on the ribbon's curved band
};
/// Any other picture: its outline.
constexpr Insets kDefaultInsets{"", 0.05f, 0.05f, 0.05f, 0.05f, 0.0f};

ScreenRect Inside(const ScreenRect& r, const std::string& picture) {
  Insets in = kDefaultInsets;
  for (const Insets& i : kInsets)
    if (picture == i.picture) in = i;
  const float left = in.left * r.width + in.ends * r.height, right = in.right * r.width + in.ends * r.height;
  const float top = in.top * r.height, bottom = in.bottom * r.height;
  return {r.x + left, r.y + top, r.width - left - right, r.height - top - bottom};
}

bool Contains(const ScreenRect& outer, const ScreenRect& inner) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > kSlack &&
         std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > kSlack;
}

bool HasPoint(const ScreenRect& r, float x, float y) {
  return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

/// A picture of the canvas as drawn: its sprite fitted into its rectangle when it keeps
/// its aspect.
struct Drawn {
  std::size_t element;
  std::string sprite;
  ScreenRect rect;
  bool fullScreen;
};

std::vector<Drawn> DrawnPictures(const platform::CanvasLayout& layout, platform::SvgTextureCache& art, int width,
                                 int height) {
  std::vector<Drawn> drawn;
  const auto& elements = layout.Elements();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const auto* image = elements[i].object->GetComponent<platform::Image>();
    if (image == nullptr || !image->IsActiveAndEnabled() || image->Tint().a <= 0.0f) continue;
    ScreenRect r = elements[i].rect;
    const std::string& sprite = image->Picture().name;
    if (!sprite.empty() && image->PreserveAspect()) {
      const float aspect = art.AspectOf(sprite);
      const float w = std::min(r.width, r.height * aspect);
      const float h = w / aspect;
      r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
    }
    const bool full = r.x <= kSlack && r.y <= kSlack && r.x + r.width >= static_cast<float>(width) - kSlack &&
                      r.y + r.height >= static_cast<float>(height) - kSlack;
    drawn.push_back({i, sprite, r, full});
  }
  return drawn;
}

/// The level's ground blocks on the screen, as the report lists them.
std::vector<ScreenRect> GroundRects(platform::Runtime& runtime, int height) {
  std::vector<ScreenRect> ground;
  const platform::Camera* camera = platform::Camera::Main(runtime);
  if (camera == nullptr) return ground;
  for (const platform::Component* c : runtime.AllComponents()) {
    const auto* box = dynamic_cast<const platform::BoxCollider2D*>(c);
    if (box == nullptr || !box->IsActiveAndEnabled() || box->IsTrigger()) continue;
    if (box->gameObject().Layer() != PhysicsLayers::kGround) continue;
    if (box->transform().EulerAngles().z != 0.0f) continue;  // turning blocks are left out
    const platform::Vector3 scale = box->transform().LossyScale();
    const json r = WorldRect(*camera, height, box->transform().Position(),
                             {box->Size().x * std::abs(scale.x), box->Size().y * std::abs(scale.y)});
    ground.push_back({r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()});
  }
  return ground;
}

}  // namespace

std::string LayoutReport::Describe(platform::Runtime& runtime, const TextMeasure* measure) {
  const int width = runtime.Display().Width();
  const int height = runtime.Display().Height();
  json report{{"screen", {width, height}}};
  const platform::Camera* camera = platform::Camera::Main(runtime);
  if (camera != nullptr) {
    DescribeLooks(report, runtime, *camera, width, height);
    const float halfHeight = ScreenExtent::kHalfHeight;
    report["level"] = WorldRect(*camera, height, {0.0f, 0.0f, 0.0f},
                                {2.0f * CameraController::LevelHalfWidth(halfHeight), 2.0f * halfHeight});
    if (const Manager* manager = Manager::instance.Maybe()) {
      if (manager->door != nullptr) report["door"] = PictureRect(*camera, height, manager->door->gameObject());
      json characters = json::array();
      for (const PlayerController* player : {manager->player1, manager->player2})
        if (player != nullptr) characters.push_back(PictureRect(*camera, height, player->gameObject()));
      report["characters"] = characters;
    }
    // The ground is where its bodies are, whatever art it wears.
    json ground = json::array();
    for (const ScreenRect& r : GroundRects(runtime, height)) ground.push_back(Array(r));
    report["ground"] = ground;
  }
  json buttons = json::object();
  const platform::CanvasLayout layout = platform::CanvasLayout::Build(runtime, width, height);
  for (const platform::CanvasLayout::Element& element : layout.Elements()) {
    if (element.object->GetComponent<platform::Button>() == nullptr) continue;
    const platform::ScreenRect& r = element.rect;
    buttons[PathOf(*element.object)] = json::array({r.x, r.y, r.width, r.height});
  }
  report["buttons"] = buttons;
  if (measure != nullptr) {
    json texts = json::array();
    for (const TextPlace& place : Texts(runtime, *measure))
      texts.push_back({{"label", place.label},
                       {"text", place.text},
                       {"bounds", Array(place.bounds)},
                       {"rect", Array(place.rect)},
                       {"on", place.picture},
                       {"box", Array(place.box)},
                       {"problems", place.problems}});
    report["texts"] = texts;
  }
  return report.dump(1);
}

std::vector<LayoutReport::TextPlace> LayoutReport::Texts(platform::Runtime& runtime, const TextMeasure& measure) {
  const int width = runtime.Display().Width();
  const int height = runtime.Display().Height();
  const ScreenRect screen{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
  const platform::CanvasLayout layout = platform::CanvasLayout::Build(runtime, width, height);
  const std::vector<Drawn> pictures = DrawnPictures(layout, measure.art, width, height);
  const std::vector<ScreenRect> ground = GroundRects(runtime, height);
  std::vector<TextPlace> places;
  const auto& elements = layout.Elements();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const auto* label = elements[i].object->GetComponent<platform::TextLabel>();
    if (label == nullptr || !label->IsActiveAndEnabled() || label->TextColor().a <= 0.0f) continue;
    const std::string plain = platform::PlainText::Of(label->Text(), label->RichText());
    const float designed = label->FontSize() * elements[i].pixelsPerUnit;
    const auto bounds = measure.text.Bounds(plain, elements[i].rect, designed * runtime.App().TextScale(),
                                            label->Alignment(), designed);
    if (plain.empty() || !bounds) continue;
    TextPlace place{PathOf(*elements[i].object), plain, *bounds, elements[i].rect, "", elements[i].rect, {}};
    const float cx = bounds->x + bounds->width * 0.5f, cy = bounds->y + bounds->height * 0.5f;
    // Nobody sees a text wholly off the screen (a page slid away).
    if (!Overlap(screen, *bounds)) continue;
    bool behindPopup = false;
    bool overWorld = true;
    const Drawn* on = nullptr;
    std::vector<const Drawn*> over;
    for (const Drawn& picture : pictures) {
      if (picture.element < i) {
        // The topmost picture under the text's middle is the one it is drawn on; a
        // full-screen one (a screen's backdrop) has no outline to keep clear of.
        if (picture.fullScreen) {
          on = nullptr;
          overWorld = false;
        } else if (!picture.sprite.empty() && HasPoint(picture.rect, cx, cy)) on = &picture;
      } else if (picture.element > i) {
        if (picture.fullScreen) behindPopup = true;
        else if (picture.sprite != "focus-ring" && Overlap(picture.rect, *bounds)) over.push_back(&picture);
      }
    }
    if (on != nullptr) {
      place.picture = on->sprite;
      place.box = on->rect;
    }
    // A text behind a popup is judged when its own screen is on top.
    if (!behindPopup) {
      if (!Contains(screen, *bounds)) place.problems.push_back("runs off the screen");
      if (!Contains(place.rect, *bounds)) place.problems.push_back("is bigger than its label, even shrunk");
      if (on != nullptr && !Contains(Inside(on->rect, on->sprite), *bounds))
        place.problems.push_back("touches the edge of the " + on->sprite + " it is drawn on (" +
                                 PathOf(*elements[on->element].object) + ")");
      for (const Drawn* picture : over)
        place.problems.push_back(PathOf(*elements[picture->element].object) + " is drawn over it");
      // Over the level, letters need room from its walls to stay readable.
      const float room = kWorldRoom * bounds->height;
      const ScreenRect around{bounds->x - room, bounds->y - room, bounds->width + 2.0f * room, bounds->height + 2.0f * room};
      if (on == nullptr && overWorld)
        for (const ScreenRect& block : ground)
          if (Overlap(block, around)) {
            place.problems.push_back("runs into the level's ground or a wall");
            break;
          }
    }
    places.push_back(std::move(place));
  }
  // The immediate-mode labels are drawn over everything, each on its plate if it has one.
  if (measure.gui != nullptr)
    for (const auto& call : measure.gui->Labels()) {
      const auto bounds =
          measure.text.Bounds(call.text, call.rect, static_cast<float>(call.style.fontSize), call.style.alignment);
      if (!bounds) continue;
      TextPlace place{"gui", call.text, *bounds, call.rect, "", *bounds, {}};
      if (call.style.background.a > 0.0f) {
        place.picture = "plate";
        place.box = platform::SdlImmediateGui::PlateAround(*bounds, call.style);
      }
      if (!Contains(screen, place.box)) place.problems.push_back("runs off the screen");
      // Drawn over everything; without a plate of its own it is lost in a busy picture.
      if (place.picture.empty())
        for (const Drawn& picture : pictures)
          if (!picture.fullScreen && !picture.sprite.empty() && Overlap(picture.rect, *bounds)) {
            place.problems.push_back("is drawn over " + PathOf(*elements[picture.element].object) +
                                     " without a plate of its own");
            break;
          }
      places.push_back(std::move(place));
    }
  return places;
}

bool LayoutReport::Write(platform::Runtime& runtime, const std::string& path, std::string& error,
                         const TextMeasure* measure) {
  const auto opened =
      platform::FileRule::Write(path, platform::FileKind::Report, platform::FileRule::WriteMode::Replace);
  if (!opened.file) {
    error = "cannot write the layout report: " + opened.problem.message;
    return false;
  }
  *opened.file << Describe(runtime, measure) << '\n';
  if (!opened.file->Finish()) {
    error = "cannot write the layout report " + platform::Printable(path);
    return false;
  }
  return true;
}

}  // namespace tandem
