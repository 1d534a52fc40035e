/*
 * Turns linear loop progress into eased progress with one polynomial per curve; each starts at 0
 * for t = 0 and reaches 1 for t = 1.
 */
#include "platform/tweens/Ease.h"

#include <cassert>

namespace tandem::platform {

double ApplyEase(Ease ease, double t) {
  constexpr double s = kBackOvershoot;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InBack:
      return t * t * ((s + 1.0) * t - s);
    case Ease::OutBack: {
      const double u = t - 1.0;
      return u * u * ((s + 1.0) * u + s) + 1.0;
    }
    case Ease::OutQuad:
      return t * (2.0 - t);
  }
  assert(false && "unknown ease");
  return t;
}

}  // namespace tandem::platform
