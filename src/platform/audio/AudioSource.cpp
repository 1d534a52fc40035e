#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace tandem::platform {
// Ids come from the runtime, not a process-wide counter, so each runtime (a test's, a
// headless run's) numbers its sources alike however many ran before it.
AudioSource::AudioSource(GameObject& owner) : Component(owner), id_(owner.runtime().NewAudioSourceId()) {}

AudioSource::~AudioSource() { runtime().Audio().Release(Key()); }

AudioDevice::Source AudioSource::Key() const { return {id_, gameObject().Name()}; }

void AudioSource::SetClip(AudioClip clip) {
  if (clip != clip_) paused_ = false;
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  runtime().Audio().SetVolume(Key(), volume_);
}

void AudioSource::Play() {
  if (paused_) {
    UnPause();
    return;
  }
  if (clip_.Empty()) return;
  runtime().Audio().Play(Key(), clip_, loop_, volume_);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (clip.Empty()) return;
  runtime().Audio().PlayOneShot(Key(), clip, std::clamp(volume_ * volumeScale, 0.0f, 1.0f));
}

void AudioSource::Stop() {
  paused_ = false;
  runtime().Audio().Stop(Key());
}

void AudioSource::Pause() {
  // Only a playing clip can be continued later; pausing silence leaves Play starting over.
  paused_ = paused_ || IsPlaying();
  runtime().Audio().Pause(Key());
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  runtime().Audio().Resume(Key());
}

bool AudioSource::IsPlaying() const { return runtime().Audio().IsPlaying(Key()); }

}  // namespace tandem::platform
