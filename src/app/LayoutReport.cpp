/*
 * Gathers where the current frame shows things into one JSON object and can store it in a file.
 * Describe starts from the display's size; what lies in the world goes through the main camera and
 * WorldRect into pixels, while buttons and labels take their rectangles from a canvas layout built
 * for the same size. DescribeLooks adds the values that pixels alone don't give: world units,
 * flames and label colours. Nothing is kept between calls: the scene is read afresh from the
 * runtime and Manager::instance each time.
 */
#include "app/LayoutReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "characters/PairSpread.h"
#include "characters/PlayerController.h"
#include "level/DoorController.h"
#include "level/Manager.h"
#include "obstacles/Fire.h"
#include "platform/TextLabel.h"
#include "world/PhysicsLayers.h"
#include "world/ScreenExtent.h"
#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/FileRule.h"
#include "platform/GameObject.h"
#include "platform/PrintableText.h"
#include "platform/Runtime.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "platform/sdl/CanvasLayout.h"
#include "presentation/CameraController.h"

namespace tandem {
namespace {

using nlohmann::json;

/// Pixels of the world box of `size` around `centre`, as the main camera shows it.
json WorldRect(const platform::Camera& camera, int screenHeight, platform::Vector3 centre, platform::Vector2 size) {
  // The two opposite corners are projected one by one, so the pixel size follows from their
  // difference and needs no zoom factor.
  const platform::Vector3 low = camera.WorldToScreenPoint({centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, 0.0f});
  const platform::Vector3 high = camera.WorldToScreenPoint({centre.x + size.x * 0.5f, centre.y + size.y * 0.5f, 0.0f});
  // Screen points count y from the bottom and the report from the top, so the box's upper edge
  // gives the y. On a screen 720 high, corners at y 100 and 160 give a top of 560 and a height of
  // 60.
  return json::array({low.x, static_cast<float>(screenHeight) - high.y, high.x - low.x, high.y - low.y});
}

/// The picture of a scene object, null when it is hidden.
json PictureRect(const platform::Camera& camera, int screenHeight, const platform::GameObject& object) {
  const auto* sprite = object.GetComponentInChildren<platform::SpriteRenderer>();
  // This becomes a JSON null, so a caller that appends the result still gets an entry for the
  // object.
  if (sprite == nullptr) return nullptr;
  // A sprite mirrored by a negative scale would get a negative width, hence the absolute values
  // below.
  const platform::Vector3 scale = sprite->transform().LossyScale();
  return WorldRect(camera, screenHeight, sprite->transform().Position(),
                   {sprite->Size().x * std::abs(scale.x), sprite->Size().y * std::abs(scale.y)});
}

/// "#rrggbb" of a colour, its opacity left out.
std::string Hex(platform::Color c) {
  // Clamping first keeps a channel within two hex digits: 0.5 becomes 128, written 80, and 1.7
  // becomes ff.
  const auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  // Room for the hash, six digits and the closing zero.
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
  // In world units y grows upwards, so the second number is the level's lower edge, unlike the
  // pixel rectangles, which start at the top.
  json world{{"level", {-halfWidth, -ScreenExtent::kHalfHeight, 2.0f * halfWidth, 2.0f * ScreenExtent::kHalfHeight}}};
  json bodies = json::array();
  if (const Manager* manager = Manager::instance)
    for (const PlayerController* player : {manager->player1, manager->player2}) {
      if (player == nullptr) continue;
      const auto* sprite = player->gameObject().GetComponentInChildren<platform::SpriteRenderer>();
      const platform::Vector3 at = player->transform().Position();
      json body{{"at", {at.x, at.y}}};
      if (sprite != nullptr) {
        // The picture's centre is stored relative to the body, so it can be added to any position
        // of a trace. A body at (2, 1) with its sprite at (2, 1.5) gives the offset (0, 0.5).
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
  // A flame counts while its object and all its parents are active, so a fire that is out adds no
  // entry.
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
    // The outline starts as null, so a label without a ring still has the key, but no
    // outlineWidth.
    json one{{"rect", {r.x, r.y, r.width, r.height}}, {"fill", Hex(label->TextColor())}, {"outline", nullptr}};
    if (label->OutlineWidth() > 0.0f) {
      one["outline"] = Hex(label->OutlineColor());
      // The width is in canvas units and is scaled to pixels like the rectangle: 4.5 units at two
      // thirds of a pixel per unit are 3 pixels.
      one["outlineWidth"] = label->OutlineWidth() * element.pixelsPerUnit;
    }
    // The path is the key, so of two labels with the same path the later one stays.
    labels[PathOf(*element.object)] = one;
  }
  report["labels"] = labels;
}

// Climbs the parents until the one above is the root. For Home inside Pause inside a root canvas,
// Pause stops the climb and the result is "Pause/Home"; an object without a parent gives just its
// name.
std::string PathOf(const platform::GameObject& object) {
  const platform::GameObject* parent = object.Parent();
  // Buttons are named under their panel: the canvas itself is left out.
  if (parent == nullptr || parent->Parent() == nullptr) return object.Name();
  return PathOf(*parent) + "/" + object.Name();
}

}  // namespace

std::string LayoutReport::Describe(platform::Runtime& runtime) {
  const int width = runtime.Display().Width();
  const int height = runtime.Display().Height();
  json report{{"screen", {width, height}}};
  const platform::Camera* camera = platform::Camera::Main(runtime);
  // Without a main camera there is no way to place the world on the screen, so the report then
  // holds only the screen size and the buttons.
  if (camera != nullptr) {
    DescribeLooks(report, runtime, *camera, width, height);
    const float halfHeight = ScreenExtent::kHalfHeight;
    report["level"] = WorldRect(*camera, height, {0.0f, 0.0f, 0.0f},
                                {2.0f * CameraController::LevelHalfWidth(halfHeight), 2.0f * halfHeight});
    if (const Manager* manager = Manager::instance) {
      // The key is missing when the level has no door, and null when PictureRect finds no picture
      // for it.
      if (manager->door != nullptr) report["door"] = PictureRect(*camera, height, manager->door->gameObject());
      json characters = json::array();
      for (const PlayerController* player : {manager->player1, manager->player2})
        if (player != nullptr) characters.push_back(PictureRect(*camera, height, player->gameObject()));
      report["characters"] = characters;
    }
    json ground = json::array();
    // The ground is where its bodies are, whatever art it wears.
    for (const platform::Component* c : runtime.AllComponents()) {
      const auto* box = dynamic_cast<const platform::BoxCollider2D*>(c);
      // Only enabled, solid boxes count; a trigger stops nobody.
      if (box == nullptr || !box->IsActiveAndEnabled() || box->IsTrigger()) continue;
      if (box->gameObject().Layer() != PhysicsLayers::kGround) continue;
      // A turned box has no upright rectangle that matches its edges, so the smallest turn about z
      // excludes it.
      if (box->transform().EulerAngles().z != 0.0f) continue;  // turning blocks are left out
      // The collider's size is in its own units, so it takes the scale of the object and its
      // parents to reach world units.
      const platform::Vector3 scale = box->transform().LossyScale();
      ground.push_back(WorldRect(*camera, height, box->transform().Position(),
                                 {box->Size().x * std::abs(scale.x), box->Size().y * std::abs(scale.y)}));
    }
    report["ground"] = ground;
  }
  json buttons = json::object();
  const platform::CanvasLayout layout = platform::CanvasLayout::Build(runtime, width, height);
  for (const platform::CanvasLayout::Element& element : layout.Elements()) {
    if (element.object->GetComponent<platform::Button>() == nullptr) continue;
    const platform::ScreenRect& r = element.rect;
    // Layout rectangles are already pixels from the top left, so they skip WorldRect and its flip.
    buttons[PathOf(*element.object)] = json::array({r.x, r.y, r.width, r.height});
  }
  report["buttons"] = buttons;
  // The argument indents by one space a level. The JSON library sorts object keys by name, so the
  // order of the assignments above doesn't show in the text.
  return report.dump(1);
}

bool LayoutReport::Write(platform::Runtime& runtime, const std::string& path, std::string& error) {
  // On success `error` is left as the caller passed it.
  const auto opened =
      platform::FileRule::Write(path, platform::FileKind::Report, platform::FileRule::WriteMode::Replace);
  if (!opened.file) {
    error = "cannot write the layout report: " + opened.problem.message;
    return false;
  }
  *opened.file << Describe(runtime) << '\n';
  // The output above isn't checked on its own, so success is known only once Finish has returned
  // true.
  if (!opened.file->Finish()) {
    error = "cannot write the layout report " + platform::Printable(path);
    return false;
  }
  return true;
}

}  // namespace tandem
