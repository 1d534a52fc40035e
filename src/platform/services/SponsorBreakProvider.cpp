/*
 * Counts a load and then a playback down by frame time; the small tolerance absorbs rounding when
 * summed frames fall just short of the limit.
 */
#include "platform/services/SponsorBreakProvider.h"

namespace tandem::platform {

void SponsorBreakProvider::StartLoad() {
  if (loading_) return;
  loading_ = true;
  loadLeft_ = settings_.loadTime;
}

void SponsorBreakProvider::Advance(Seconds realDelta) {
  if (loading_) {
    loadLeft_ -= realDelta;
    if (loadLeft_ <= kTimeEpsilon) {
      loading_ = false;
      CompleteLoad();
    }
  }
  if (IsShowing() && Elapsed() + kTimeEpsilon >= settings_.length) EndShowing(true);
}

}  // namespace tandem::platform
