#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/SingleInstance.h"

namespace tandem {

namespace platform {
class AudioSource;
}

/// The one place that makes sound: three sources (music, short overlapping effects, one
/// longer effect) gated by the stored music and effects switches, read at every call, and
/// played at the stored music and effects volumes.
class SoundAndAudioManager : public platform::Component {
 public:
  inline static platform::SingleInstance<SoundAndAudioManager, platform::RemoveNewer> instance;

  explicit SoundAndAudioManager(platform::GameObject& owner) : Component(owner) {}
  ~SoundAndAudioManager() override;
  void OnCreate() override;

  /// Draws a music track and starts it looping, then applies the music switch.
  void Init();
  /// Plays `clip` once over whatever sounds on the short source; the same clip asked for
  /// again in the same frame is not played twice.
  void PlayAudioEffect(const platform::AudioClip& clip, float volume);
  void PlayMediumSource(const platform::AudioClip& clip, bool loop);
  void PlayBGSource(const platform::AudioClip& clip, bool loop);
  void StopMediumSource();
  void StopBGSource();
  void PauseBGSource();
  /// Pauses the music only if it plays; true if it did, so that a resume never starts
  /// music that was off.
  bool PauseBGSourceIfPlaying();
  void ResumeBGSource();
  void SetStateMusic();
  void SetStateSoundFx();
  /// Flips the stored music switch, then applies it.
  void ControlMusic();
  /// Flips the stored effects switch, then applies it.
  void ControlSoundFx();
  /// Gives what plays now the stored volumes (the short effects take theirs as they start).
  void ApplyVolumes();
  /// The gain of a volume of `percent`, 0 to 1: its square, so that the steps sound about
  /// evenly spaced (half way is -12 dB, a tenth -40 dB).
  [[nodiscard]] static float Gain(int percent);

  platform::AudioSource* bgSource = nullptr;
  platform::AudioSource* shortSource = nullptr;
  platform::AudioSource* mediumSource = nullptr;
  std::vector<platform::AudioClip> bgAudio;
  platform::AudioClip winGame;
  platform::AudioClip jump;
  platform::AudioClip land;
  platform::AudioClip openDoor;
  platform::AudioClip pushDoor;
  platform::AudioClip btnClick;
  platform::AudioClip die;

 private:
  /// The frame of the last effect, and the effects started in it.
  std::int64_t effectsFrame_ = -1;
  std::vector<platform::AudioClip> effectsThisFrame_;
  [[nodiscard]] static bool MusicOn();
  [[nodiscard]] static bool EffectsOn();
  [[nodiscard]] static float MusicGain();
  [[nodiscard]] static float EffectsGain();
  /// Sets `source`'s volume unless it has it already (a device request each time).
  static void Level(platform::AudioSource* source, float gain);
};

}  // namespace tandem
