#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/AssetPaths.h"
#include "app/ContentLoader.h"
#include "app/runners/HeadlessRunner.h"
#include "platform/storage/PreferenceStore.h"

namespace tandem {
namespace {

/// A whole shipped level played headless by its solution: start-up, the level build and
/// every frame until the win. Reports game frames simulated per second of real time.
void BM_PlayLevelHeadless(benchmark::State& state) {
  GameContent content;
  std::vector<std::string> problems;
  if (!ContentLoader::Load(AssetPaths::Levels(), content, problems)) {
    state.SkipWithError("levels did not load");
    return;
  }
  const int level = static_cast<int>(state.range(0));
  char path[64];
  std::snprintf(path, sizeof path, "/level-%02d.txt", level);
  std::string error;
  const auto script = InputScript::Load(AssetPaths::Solutions().string() + path, error);
  double frames = 0;
  for (auto _ : state) {
    HeadlessRunner::Options options;
    options.level = level;
    options.script = script;
    const auto result = HeadlessRunner::Run(content, std::move(options));
    frames += result.at.Value() * 60.0;
    benchmark::DoNotOptimize(result);
  }
  state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayLevelHeadless)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tandem
