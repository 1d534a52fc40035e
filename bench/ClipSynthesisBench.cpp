#include <benchmark/benchmark.h>

#include <string_view>

#include "audio/ClipLibrary.h"
#include "audio/ClipNames.h"
#include "audio/MusicSynthesizer.h"
#include "audio/SoundEffectSynthesizer.h"

namespace tandem {
namespace {

// Everything the game synthesizes at start-up; this is the wait before the first sound.
void BM_BuildClipLibrary(benchmark::State& state) {
  for (auto _ : state) {
    const ClipLibrary library;
    benchmark::DoNotOptimize(library.Clips().data());
  }
}
BENCHMARK(BM_BuildClipLibrary)->Unit(benchmark::kMillisecond);

void BM_AllEffects(benchmark::State& state) {
  const SoundEffectSynthesizer effects;
  for (auto _ : state) {
    for (const std::string_view name : clip_names::kEffects) benchmark::DoNotOptimize(effects.Synthesize(name));
  }
}
BENCHMARK(BM_AllEffects)->Unit(benchmark::kMillisecond);

void BM_MusicTrack(benchmark::State& state) {
  const MusicSynthesizer music;
  const std::string_view name = clip_names::kMusic[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(std::string(name));
  for (auto _ : state) benchmark::DoNotOptimize(music.Synthesize(name));
}
BENCHMARK(BM_MusicTrack)->DenseRange(0, clip_names::kMusic.size() - 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tandem
