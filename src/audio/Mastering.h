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

/// Loudness every clip is mastered to, music and effects alike, in the units of
/// Loudness; -20. Played at full volume they then sound equally loud.
inline constexpr double kClipLoudness = -20.0;
/// Highest peak a mastered clip keeps, dBFS; -1. A clip whose peak would pass it at
/// kClipLoudness is mastered quieter instead.
inline constexpr double kClipPeakDbfs = -1.0;

/// How loud a mix sounds, in dB of power against full scale (a full-scale square wave
/// reads 0, a full-scale sine about -3): its power after the weighting of broadcast
/// loudness meters
/// (a shelf that counts the presence range 4 dB more, and a high pass below about 40 Hz),
/// averaged over blocks of 100 ms (half overlapping; a shorter mix is one block), leaving
/// out silent blocks (under -70) and those more than 10 dB below the average of the
/// rest, so that pauses and tails do not make a sound seem quieter than it is. Silence
/// reads as -70.
[[nodiscard]] double Loudness(const std::vector<float>& samples, int channels, int sampleRate);

/// Scales the mix to `loudness` (see Loudness), or less if its peak would pass
/// `peakDbfs`; a silent mix stays silent.
void NormalizeLoudness(std::vector<float>& samples, int channels, int sampleRate, double loudness, double peakDbfs);

/// Rounds to 16 bits, keeping within ±32767 so that no value sits on the rails.
std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples);

}  // namespace tandem
