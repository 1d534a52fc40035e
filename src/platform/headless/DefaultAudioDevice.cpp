// A runtime starts with the recorder: headless runs and tests have no sound output, and
// what was asked to play is what they check. The desktop program replaces it.
#include "platform/audio/AudioDevice.h"
#include "platform/headless/RecordingAudioDevice.h"

namespace tandem::platform {

std::unique_ptr<AudioDevice> MakeDefaultAudioDevice() { return std::make_unique<RecordingAudioDevice>(); }

}  // namespace tandem::platform
