/*
 * Places the portal beyond the level's left or right edge and keeps its height.
 */
#include "obstacles/Portal.h"

#include "obstacles/ObstacleLevel.h"
#include "platform/GameObject.h"

namespace tandem {

void Portal::OnStart() {
  const float width = Level() != nullptr ? Level()->RightEdge() : 0.0f;
  // With a right edge of 9, x is -9.5 or 9.5.
  const float x = isLeft ? -kOutsideEdge - width : width + kOutsideEdge;
  transform().SetPosition({x, transform().Position().y, 0.0f});
}

}  // namespace tandem
