/*
 * Times how long the game's sounds take to get ready, either synthesized afresh or fetched through
 * a cache on disk. The synthesis benchmarks redo the work on each pass and keep nothing between
 * passes. The cache benchmark fills a folder of its own before the clock starts, and deletes it at
 * the end.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "audio/ClipCache.h"
#include "audio/ClipLibrary.h"
#include "audio/ClipNames.h"
#include "audio/MusicSynthesizer.h"
#include "audio/SoundEffectSynthesizer.h"
#include "platform/storage/ContentCache.h"

namespace tandem {
namespace {

// Everything the game synthesizes at start-up; this is the wait before the first sound.
void BM_BuildClipLibrary(benchmark::State& state) {
  for (auto _ : state) {
    // Built inside the loop, so each pass pays for the whole construction and for the destruction
    // too.
    const ClipLibrary library;
    benchmark::DoNotOptimize(library.Clips().data());
  }
}
BENCHMARK(BM_BuildClipLibrary)->Unit(benchmark::kMillisecond);

void BM_AllEffects(benchmark::State& state) {
  // Made once outside the loop, so its own set-up isn't timed; one iteration is the full set of
  // effects.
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
// DenseRange includes both ends, hence the - 1: one more would index past the end of kMusic.
BENCHMARK(BM_MusicTrack)->DenseRange(0, clip_names::kMusic.size() - 1)->Unit(benchmark::kMillisecond);

// What a second start does instead of synthesizing: every clip read back from the cache
// (from the page cache, as a start soon after another finds it).
void BM_AllClipsFromCache(benchmark::State& state) {
  // The process id keeps two benchmark processes running at once out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tandem-bench-clips-" + std::to_string(::getpid()));
  {
    // The inner block destroys the cache before remove_all deletes the folder under it.
    platform::ContentCache cache(folder);
    // Untimed filling pass; without it the first timed pass would include synthesis.
    for (const auto names : {std::span<const std::string_view>(clip_names::kEffects),
                             std::span<const std::string_view>(clip_names::kMusic)})
      for (const std::string_view name : names) (void)ClipCache::Make(name, PcmClip::kDefaultSampleRate, &cache);
    for (auto _ : state)
      for (const auto names : {std::span<const std::string_view>(clip_names::kEffects),
                               std::span<const std::string_view>(clip_names::kMusic)})
        for (const std::string_view name : names)
          benchmark::DoNotOptimize(ClipCache::Make(name, PcmClip::kDefaultSampleRate, &cache));
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AllClipsFromCache)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tandem
