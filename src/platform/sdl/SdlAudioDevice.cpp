#include "platform/sdl/SdlAudioDevice.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <span>

#include "platform/audio/AudioBuffer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLimiter.h"
#include "platform/sdl/SdlDeleter.h"

namespace tandem::platform {
namespace {

/// Mixer chunk size, sample frames: about 23 ms of latency at 44100 Hz; 1024.
constexpr int kChunkFrames = 1024;
constexpr int kOutputChannels = 2;
/// Silent frames fed after a sound being resampled, to push its end through; 4096.
constexpr int kResamplerTail = 4096;

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * SdlAudioDevice::kFullVolume));
}

/// Samples of one buffer in the mixer's format, and the chunk that plays them.
struct Converted {
  std::shared_ptr<const AudioBuffer> keep;
  std::vector<float> samples;
  std::unique_ptr<Mix_Chunk, SdlDeleter> chunk;
};

/// The mixer's final buffer, before SDL hands it to the device: through the limiter.
void LimitMix(void* limiter, Uint8* stream, int bytes) {
  static_cast<AudioLimiter*>(limiter)->Process(
      std::span<float>(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)));
}

/// Who a channel belongs to at the moment.
struct Owner {
  std::uint64_t source = 0;
  bool main = false;
  /// Start order of one-shots, for cutting off the oldest when every channel is busy.
  std::uint64_t started = 0;
};

}  // namespace

struct SdlAudioDevice::Impl {
  bool silent = true;
  std::string warning;
  bool audioStarted = false;
  int channelCount = 0;
  std::uint64_t starts = 0;
  // Owners keyed by channel; a channel absent here is free.
  std::map<int, Owner> owners;
  std::map<std::uint64_t, int> mainChannels;
  // Chunks keyed by the buffer they were made from; the buffer is kept alive so that its
  // address cannot be reused by another while the entry exists.
  std::map<const AudioBuffer*, Converted> chunks;
  /// Runs on the mixer's thread, from the post-mix callback, for as long as the mixer is open.
  std::unique_ptr<AudioLimiter> limiter;

  Mix_Chunk* ChunkFor(const AudioClip& clip) {
    const std::shared_ptr<const AudioBuffer>& buffer = clip.Buffer();
    if (!buffer || buffer->samples.empty() || buffer->channels < 1 || buffer->channels > 2 || buffer->sampleRate <= 0)
      return nullptr;
    if (const auto it = chunks.find(buffer.get()); it != chunks.end()) return it->second.chunk.get();
    Converted converted;
    converted.keep = buffer;
    const std::vector<std::int16_t> pcm = ToOutputFormat(*buffer);
    if (pcm.empty()) return nullptr;
    converted.samples.resize(pcm.size());
    std::transform(pcm.begin(), pcm.end(), converted.samples.begin(), [](std::int16_t s) { return s / 32768.0f; });
    converted.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(converted.samples.data()),
                                            static_cast<Uint32>(converted.samples.size() * sizeof(float))));
    if (!converted.chunk) return nullptr;
    return chunks.emplace(buffer.get(), std::move(converted)).first->second.chunk.get();
  }

  /// A channel free for a one-shot: unowned, or owned by a finished one-shot.
  int FreeChannel() {
    for (int ch = 0; ch < channelCount; ++ch) {
      const auto it = owners.find(ch);
      if (it == owners.end()) return ch;
      if (!it->second.main && Mix_Playing(ch) == 0) {
        owners.erase(it);
        return ch;
      }
    }
    if (channelCount < kMaxChannels) {
      const int first = channelCount;
      channelCount = Mix_AllocateChannels(std::min(kMaxChannels, channelCount + kChannelGrowth));
      if (channelCount > first) return first;
    }
    // Every channel is busy: the oldest one-shot makes way.
    int oldest = -1;
    std::uint64_t oldestStart = 0;
    for (const auto& [ch, owner] : owners)
      if (!owner.main && (oldest < 0 || owner.started < oldestStart)) {
        oldest = ch;
        oldestStart = owner.started;
      }
    if (oldest >= 0) {
      Mix_HaltChannel(oldest);
      owners.erase(oldest);
    }
    return oldest;
  }

  int MainChannel(std::uint64_t source) {
    if (const auto it = mainChannels.find(source); it != mainChannels.end()) return it->second;
    const int ch = FreeChannel();
    if (ch < 0) return -1;
    owners[ch] = {source, true, 0};
    mainChannels[source] = ch;
    return ch;
  }

  template <class Action>
  void ForEachChannelOf(std::uint64_t source, Action&& action) const {
    for (const auto& [ch, owner] : owners)
      if (owner.source == source) action(ch);
  }
};

namespace {

/// True when a sound server or a sound card is there to open. Without either, SDL's ALSA
/// backend would still try and the ALSA library prints pages of errors to stderr; the
/// player should see one warning instead.
bool SoundOutputLikelyPresent() {
  if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver != nullptr && *driver != '\0') return true;
  if (std::getenv("PULSE_SERVER") != nullptr) return true;
  if (const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR"); runtimeDir != nullptr) {
    std::error_code error;
    const std::filesystem::path dir(runtimeDir);
    if (std::filesystem::exists(dir / "pulse" / "native", error) || std::filesystem::exists(dir / "pipewire-0", error))
      return true;
  }
#ifdef __linux__
  // Without ALSA's card list there is no card for ALSA to open.
  std::ifstream cards("/proc/asound/cards");
  if (!cards) return false;
  std::string first;
  std::getline(cards, first);
  return first.find("no soundcards") == std::string::npos;
#else
  return true;
#endif
}

}  // namespace

SdlAudioDevice::SdlAudioDevice() : impl_(std::make_unique<Impl>()) {
  if (!SoundOutputLikelyPresent()) {
    impl_->warning = "warning: no audio device (no sound card or sound server found); playing without sound";
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    impl_->warning = std::string("warning: no audio device (SDL: ") + SDL_GetError() + "); playing without sound";
    return;
  }
  impl_->audioStarted = true;
  // No format changes allowed: SDL converts to the device, so the mixer always mixes what
  // ChunkFor makes. Floats, so that sounds summed past full scale reach the limiter whole
  // instead of clipped.
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_F32SYS, kOutputChannels, kChunkFrames, nullptr, 0) != 0) {
    impl_->warning = std::string("warning: no audio device (SDL: ") + Mix_GetError() + "); playing without sound";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    impl_->audioStarted = false;
    return;
  }
  impl_->silent = false;
  impl_->channelCount = Mix_AllocateChannels(kInitialChannels);
  impl_->limiter = std::make_unique<AudioLimiter>(kSampleRate, kOutputChannels);
  Mix_SetPostMix(LimitMix, impl_->limiter.get());
}

SdlAudioDevice::~SdlAudioDevice() {
  if (impl_->silent) return;
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  impl_->chunks.clear();
  Mix_CloseAudio();
  if (impl_->audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Silent() const { return impl_->silent; }
const std::string& SdlAudioDevice::Warning() const { return impl_->warning; }

std::vector<std::int16_t> SdlAudioDevice::ToOutputFormat(const AudioBuffer& buffer) {
  const int channels = buffer.channels;
  if ((channels != 1 && channels != 2) || buffer.sampleRate <= 0) return {};
  const std::size_t frames = buffer.FrameCount();
  if (buffer.sampleRate == kSampleRate) {
    if (channels == 2) return {buffer.samples.begin(), buffer.samples.begin() + static_cast<std::ptrdiff_t>(frames * 2)};
    std::vector<std::int16_t> out(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) out[2 * i] = out[2 * i + 1] = buffer.samples[i];
    return out;
  }
  SDL_AudioStream* stream =
      SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), buffer.sampleRate, AUDIO_S16SYS,
                         kOutputChannels, kSampleRate);
  if (stream == nullptr) return {};
  SDL_AudioStreamPut(stream, buffer.samples.data(),
                     static_cast<int>(frames * static_cast<std::size_t>(channels) * sizeof(std::int16_t)));
  // The resampler holds back the tail of its input even when flushed: feed silence after
  // the sound, then cut the output to the sound's own length.
  const std::vector<std::int16_t> tail(static_cast<std::size_t>(kResamplerTail * channels), 0);
  SDL_AudioStreamPut(stream, tail.data(), static_cast<int>(tail.size() * sizeof(std::int16_t)));
  SDL_AudioStreamFlush(stream);
  // The resampler hands its output over in pieces; read until it has none left.
  std::vector<std::int16_t> out;
  std::vector<std::int16_t> piece(4096);
  for (int got; (got = SDL_AudioStreamGet(stream, piece.data(), static_cast<int>(piece.size() * sizeof(std::int16_t)))) > 0;)
    out.insert(out.end(), piece.begin(), piece.begin() + got / static_cast<int>(sizeof(std::int16_t)));
  SDL_FreeAudioStream(stream);
  const auto expected = static_cast<std::size_t>(std::llround(static_cast<double>(frames) * kSampleRate / buffer.sampleRate));
  out.resize(std::min(out.size() / 2, expected) * 2);
  return out;
}

void SdlAudioDevice::Play(const Source& source, const AudioClip& clip, bool loop, float volume) {
  if (impl_->silent) return;
  Mix_Chunk* chunk = impl_->ChunkFor(clip);
  const int ch = impl_->MainChannel(source.id);
  if (ch < 0) return;
  // A new main clip replaces the old one, even one that was paused.
  Mix_HaltChannel(ch);
  Mix_Resume(ch);
  if (chunk == nullptr) return;
  Mix_Volume(ch, MixerVolume(volume));
  Mix_PlayChannel(ch, chunk, loop ? -1 : 0);
}

void SdlAudioDevice::PlayOneShot(const Source& source, const AudioClip& clip, float volume) {
  if (impl_->silent) return;
  Mix_Chunk* chunk = impl_->ChunkFor(clip);
  if (chunk == nullptr) return;
  const int ch = impl_->FreeChannel();
  if (ch < 0) return;
  impl_->owners[ch] = {source.id, false, ++impl_->starts};
  Mix_Resume(ch);
  Mix_Volume(ch, MixerVolume(volume));
  Mix_PlayChannel(ch, chunk, 0);
}

void SdlAudioDevice::Stop(const Source& source) {
  if (impl_->silent) return;
  impl_->ForEachChannelOf(source.id, [](int ch) {
    Mix_HaltChannel(ch);
    Mix_Resume(ch);
  });
}

void SdlAudioDevice::Pause(const Source& source) {
  if (impl_->silent) return;
  impl_->ForEachChannelOf(source.id, [](int ch) {
    if (Mix_Playing(ch) != 0) Mix_Pause(ch);
  });
}

void SdlAudioDevice::Resume(const Source& source) {
  if (impl_->silent) return;
  impl_->ForEachChannelOf(source.id, [](int ch) {
    if (Mix_Paused(ch) != 0) Mix_Resume(ch);
  });
}

void SdlAudioDevice::SetVolume(const Source& source, float volume) {
  if (impl_->silent) return;
  if (const auto it = impl_->mainChannels.find(source.id); it != impl_->mainChannels.end())
    Mix_Volume(it->second, MixerVolume(volume));
}

bool SdlAudioDevice::IsPlaying(const Source& source) const {
  if (impl_->silent) return false;
  const auto it = impl_->mainChannels.find(source.id);
  return it != impl_->mainChannels.end() && Mix_Playing(it->second) != 0 && Mix_Paused(it->second) == 0;
}

void SdlAudioDevice::Release(const Source& source) {
  if (impl_->silent) return;
  std::vector<int> channels;
  impl_->ForEachChannelOf(source.id, [&channels](int ch) { channels.push_back(ch); });
  for (const int ch : channels) {
    Mix_HaltChannel(ch);
    Mix_Resume(ch);
    impl_->owners.erase(ch);
  }
  impl_->mainChannels.erase(source.id);
}

int SdlAudioDevice::ChannelCount() const { return impl_->channelCount; }

int SdlAudioDevice::MainChannelOf(std::uint64_t sourceId) const {
  const auto it = impl_->mainChannels.find(sourceId);
  return it == impl_->mainChannels.end() ? -1 : it->second;
}

std::vector<int> SdlAudioDevice::OneShotChannelsOf(std::uint64_t sourceId) const {
  std::vector<int> out;
  for (const auto& [ch, owner] : impl_->owners)
    if (owner.source == sourceId && !owner.main && Mix_Playing(ch) != 0) out.push_back(ch);
  return out;
}

int SdlAudioDevice::ChannelVolume(int channel) const { return impl_->silent ? 0 : Mix_Volume(channel, -1); }

}  // namespace tandem::platform
