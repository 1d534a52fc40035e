/*
 * A repeating call shows one and the same platform object, sinks it and hides it again.
 */
#include "obstacles/PlatformSpawn.h"

#include "platform/Runtime.h"
#include "platform/Tweens.h"

namespace tandem {

PlatformSpawn::PlatformSpawn(platform::GameObject& owner) : Obstacle(owner) {
  // OnStart repeats the operation by this name, so the strings must match.
  RegisterOperation("SpawnPlatform", [this] { SpawnPlatform(); });
}

void PlatformSpawn::OnStart() { InvokeRepeating("SpawnPlatform", platform::Seconds{0.0}, kPeriod); }

void PlatformSpawn::SpawnPlatform() {
  if (templatePlatform == nullptr) return;
  platform::GameObject& platformObject = *templatePlatform;
  platformObject.SetActive(true);
  platformObject.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  // The sink ends 8 s into the 8.5 s period, so the platform is hidden for 0.5 s before it is
  // reused.
  runtime()
      .Tween()
      .MoveY(platformObject, kSinkHeight, kSinkDuration)
      .SetEase(platform::Ease::Linear)
      .OnComplete([&platformObject] { platformObject.SetActive(false); });
}

}  // namespace tandem
