#pragma once

#include <cstdint>
#include <vector>

namespace tandem {

/// Finishing steps from a float mix (interleaved, nominal range [-1, 1]) to 16-bit PCM.

/// Subtracts each channel's mean, so the clip sits centred on zero.
void RemoveDcOffset(std::vector<float>& samples, int channels);

/// Raised-cosine fades over the first and last frames; the outermost frames become 0.
void ApplyEdgeFades(std::vector<float>& samples, int channels, int fadeInFrames, int fadeOutFrames);

/// Scales the mix so its largest magnitude is `peakDbfs` (below full scale, so < 0);
/// a silent mix stays silent.
void NormalizePeak(std::vector<float>& samples, double peakDbfs);

/// Rounds to 16 bits, keeping within ±32767 so that no value sits on the rails.
std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples);

}  // namespace tandem
