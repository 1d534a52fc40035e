#include "obstacles/Portal.h"

#include "level/Manager.h"
#include "platform/GameObject.h"

namespace tandem {

void Portal::OnStart() {
  const float width = Manager::instance != nullptr ? Manager::instance->width : 0.0f;
  const float x = isLeft ? -kOutsideEdge - width : width + kOutsideEdge;
  transform().SetPosition({x, transform().Position().y, 0.0f});
}

}  // namespace tandem
