/*
 * Adds frame time × speed to a kept y angle that starts from the object's own pose.
 */
#include "presentation/Rotate.h"

#include "platform/scene/Runtime.h"

namespace tandem {

void Rotate::OnFirstFrame() { angle = transform().EulerAngles(); }

void Rotate::OnFrame() {
  angle.y += static_cast<float>(runtime().Time().DeltaTime().Value()) * kDegreesPerSecond;
  transform().SetEulerAngles(angle);
}

}  // namespace tandem
