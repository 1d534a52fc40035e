/*
 * Limits the fill amount before storing it: 1.2 becomes 1.
 */
#include "platform/scene/Image.h"

#include <algorithm>

namespace tandem::platform {

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace tandem::platform
