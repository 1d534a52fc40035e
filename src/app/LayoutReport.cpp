#include "app/LayoutReport.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "characters/PlayerController.h"
#include "level/DoorController.h"
#include "level/Manager.h"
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
  if (camera != nullptr) {
    const float halfHeight = ScreenExtent::kHalfHeight;
    report["level"] = WorldRect(*camera, height, {0.0f, 0.0f, 0.0f},
                                {2.0f * CameraController::LevelHalfWidth(halfHeight), 2.0f * halfHeight});
    if (const Manager* manager = Manager::instance) {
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
      if (box == nullptr || !box->IsActiveAndEnabled() || box->IsTrigger()) continue;
      if (box->gameObject().Layer() != PhysicsLayers::kGround) continue;
      if (box->transform().EulerAngles().z != 0.0f) continue;  // turning blocks are left out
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
    buttons[PathOf(*element.object)] = json::array({r.x, r.y, r.width, r.height});
  }
  report["buttons"] = buttons;
  return report.dump(1);
}

bool LayoutReport::Write(platform::Runtime& runtime, const std::string& path, std::string& error) {
  const auto opened =
      platform::FileRule::Write(path, platform::FileKind::Report, platform::FileRule::WriteMode::Replace);
  if (!opened.file) {
    error = "cannot write the layout report: " + opened.problem.message;
    return false;
  }
  *opened.file << Describe(runtime) << '\n';
  if (!opened.file->Finish()) {
    error = "cannot write the layout report " + platform::Printable(path);
    return false;
  }
  return true;
}

}  // namespace tandem
