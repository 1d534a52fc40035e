#include "obstacles/Portal.h"

#include <algorithm>

#include "levelfile/LevelObjectDescription.h"
#include "obstacles/ObjectBuild.h"
#include "obstacles/ObstacleLevel.h"
#include "platform/scene/GameObject.h"

namespace tandem {

void Portal::OnStart() {
  const float width = Level() != nullptr ? Level()->RightEdge() : 0.0f;
  // With a right edge of 9, x is -9.5 or 9.5.
  const float x = isLeft ? -kOutsideEdge - width : width + kOutsideEdge;
  transform().SetPosition({x, transform().Position().y, 0.0f});
}


Portal& Build(PortalKind, const ObjectBuild& build, const PortalSettings& settings) {
  auto& portal = build.object.AddComponent<Portal>();
  portal.isLeft = settings.isLeft;
  AddCollider(build.object, build.description.shape, true);
  // The portal itself waits just beyond the screen edge; its picture is centred on the
  // edge, so the player sees half a glowing gate where a character will come through.
  platform::GameObject& art =
      AddLivelyPicture(build.runtime, build.object, "portal", {std::max(build.size.x, Portal::kArtWidth), build.size.y},
                       DrawOrder::kHazard, AmbientMotion::Pulse);
  art.transform().SetLocalPosition({settings.isLeft ? Portal::kOutsideEdge : -Portal::kOutsideEdge, 0.0f, 0.0f});
  return portal;
}
}  // namespace tandem
