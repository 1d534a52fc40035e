#include "obstacles/Cage.h"

#include <cassert>

#include "characters/PlayerController.h"
#include "levelfile/LevelObjectDescription.h"
#include "obstacles/ObjectBuild.h"
#include "obstacles/ObstacleLevel.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace tandem {

void Cage::OnStart() {
  assert(Level() != nullptr && "a cage is restarted by the level it stands in");
  target = &Level()->Character(isPlayer1);
  target->HoldCaptive();
}

void Cage::Activion() {
  // Null until OnStart has run.
  if (target == nullptr) return;
  target->Release();
  gameObject().SetActive(false);
}


Cage& Build(CageKind, const ObjectBuild& build, const CageSettings& settings) {
  auto& cage = build.object.AddComponent<Cage>();
  cage.isPlayer1 = settings.isPlayer1;
  // A weightless body that never moves: only a dynamic body meets a trigger, and a key
  // falling into the cage, or lying in it, must open it as a carried one does.
  auto& body = build.object.AddComponent<platform::Rigidbody2D>(platform::BodyType::Dynamic);
  body.SetGravityScale(0.0f);
  body.SetFixedRotation(true);
  AddCollider(build.object, build.description.shape, true);
  AddPicture(build.object, "cage", build.size, DrawOrder::kCage);
  return cage;
}
}  // namespace tandem
