/*
 * Schedules the object's destruction on its first frame, under the name registered in the
 * constructor; the delay is read at that moment.
 */
#include "presentation/AutoDestroy.h"

#include "platform/scene/Runtime.h"

namespace tandem {

AutoDestroy::AutoDestroy(platform::GameObject& owner) : Component(owner) {
  RegisterOperation("Destroy", [this] { Destroy(); });
}

void AutoDestroy::OnFirstFrame() { Invoke("Destroy", platform::Seconds{timeDestroy}); }

void AutoDestroy::Destroy() { runtime().Destroy(gameObject()); }

}  // namespace tandem
