/*
 * Turns requests for music and effects into calls on three audio sources, held as plain pointers
 * that are checked for null before use. The on/off switches and volume percentages live in
 * GameController and are read afresh at each use, so no copy here can go stale. Starting a clip
 * checks its switch first and does nothing when that is off, while stopping, pausing and resuming
 * ignore the switches. The Control methods write a switch, then have the matching SetState method
 * bring the sources into line.
 */
#include "audio/SoundAndAudioManager.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Runtime.h"
#include "progress/GameController.h"

namespace tandem {

SoundAndAudioManager::~SoundAndAudioManager() {
  instance.Release(*this);
}

void SoundAndAudioManager::OnCreate() { instance.Claim(*this); }

bool SoundAndAudioManager::MusicOn() { return GameController::instance.Required().Music(); }

bool SoundAndAudioManager::EffectsOn() { return GameController::instance.Required().SoundFx(); }

// Clamping comes before squaring, so 150 gives 1 and -20 gives 0 rather than a positive gain; 30
// gives 0.3 * 0.3 = 0.09.
float SoundAndAudioManager::Gain(int percent) {
  const float share = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
  return share * share;
}

// Without a GameController the gain is full, whereas MusicOn requires one to exist.
float SoundAndAudioManager::MusicGain() {
  const GameController* progress = GameController::instance.Maybe();
  return progress != nullptr ? Gain(progress->Options().musicVolume) : 1.0f;
}

float SoundAndAudioManager::EffectsGain() {
  const GameController* progress = GameController::instance.Maybe();
  return progress != nullptr ? Gain(progress->Options().soundFxVolume) : 1.0f;
}

void SoundAndAudioManager::Level(platform::AudioSource* source, float gain) {
  if (source != nullptr && source->Volume() != gain) source->SetVolume(gain);
}

// The short source is left out because its volume also carries the factor passed with the last
// effect, which a bare gain would overwrite.
void SoundAndAudioManager::ApplyVolumes() {
  Level(bgSource, MusicGain());
  Level(mediumSource, EffectsGain());
}

void SoundAndAudioManager::Init() {
  if (bgAudio.empty()) {
    // Nothing to draw from: keep whatever the music source holds and just apply the switch.
    SetStateMusic();
    return;
  }
  const int i = runtime().Rng().Range(0, static_cast<int>(bgAudio.size()));
  PlayBGSource(bgAudio[static_cast<std::size_t>(i)], true);
  SetStateMusic();
}

void SoundAndAudioManager::PlayAudioEffect(const platform::AudioClip& clip, float volume) {
  if (!EffectsOn() || shortSource == nullptr) return;
  // The same effect asked for twice in one frame (both characters jump at once) plays
  // once: a second copy starting on the same sample would only double its level.
  const std::int64_t frame = runtime().Time().FrameCount();
  // The list holds clips of one frame only; effectsFrame_ starts at -1, so a first call in frame 0
  // also lands here.
  if (frame != effectsFrame_) {
    effectsFrame_ = frame;
    effectsThisFrame_.clear();
  }
  if (std::find(effectsThisFrame_.begin(), effectsThisFrame_.end(), clip) != effectsThisFrame_.end()) return;
  effectsThisFrame_.push_back(clip);
  // The caller's factor and the stored gain are multiplied on the source: 0.5 at a setting of 50
  // percent gives 0.5 * 0.25 = 0.125. The one-shot's own scale therefore stays at 1.
  shortSource->SetVolume(volume * EffectsGain());
  shortSource->PlayOneShot(clip, 1.0f);
}

void SoundAndAudioManager::PlayMediumSource(const platform::AudioClip& clip, bool loop) {
  if (!EffectsOn() || mediumSource == nullptr) return;
  Level(mediumSource, EffectsGain());
  mediumSource->SetLoop(loop);
  mediumSource->SetClip(clip);
  mediumSource->Play();
}

void SoundAndAudioManager::PlayBGSource(const platform::AudioClip& clip, bool loop) {
  if (!MusicOn() || bgSource == nullptr) return;
  Level(bgSource, MusicGain());
  bgSource->SetLoop(loop);
  bgSource->SetClip(clip);
  bgSource->Play();
}

void SoundAndAudioManager::StopMediumSource() {
  if (mediumSource != nullptr) mediumSource->Stop();
}

void SoundAndAudioManager::StopBGSource() {
  if (bgSource != nullptr) bgSource->Stop();
}

void SoundAndAudioManager::PauseBGSource() {
  if (bgSource != nullptr) bgSource->Pause();
}

bool SoundAndAudioManager::PauseBGSourceIfPlaying() {
  if (bgSource == nullptr || !bgSource->IsPlaying()) return false;
  bgSource->Pause();
  return true;
}

// Does not look at the music switch, so callers should resume only what PauseBGSourceIfPlaying
// reported as paused.
void SoundAndAudioManager::ResumeBGSource() {
  if (bgSource == nullptr) return;
  // Continues after a pause, starts over after a stop.
  if (bgSource->IsPaused()) {
    bgSource->UnPause();
  } else {
    bgSource->Play();
  }
}

void SoundAndAudioManager::SetStateMusic() {
  if (bgSource == nullptr) return;
  if (MusicOn()) {
    bgSource->Play();
  } else {
    bgSource->Stop();
  }
}

void SoundAndAudioManager::SetStateSoundFx() {
  // Switching effects on starts nothing, since effects sound only when next requested.
  if (EffectsOn()) return;
  if (mediumSource != nullptr) mediumSource->Stop();
  if (shortSource != nullptr) shortSource->Stop();
}

void SoundAndAudioManager::ControlMusic() {
  GameController& progress = GameController::instance.Required();
  // The flip must come first, because SetStateMusic reads the stored switch back to choose between
  // playing and stopping.
  progress.SetMusic(!progress.Music());
  SetStateMusic();
}

void SoundAndAudioManager::ControlSoundFx() {
  GameController& progress = GameController::instance.Required();
  progress.SetSoundFx(!progress.SoundFx());
  SetStateSoundFx();
}

}  // namespace tandem
