#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>
#include <string>
#include <system_error>

#include "platform/storage/SqlitePreferenceStore.h"

namespace tandem::platform {
namespace {

/// A preferences file in its own temporary folder, removed afterwards.
class BenchFile {
 public:
  BenchFile()
      : folder_(std::filesystem::temp_directory_path() / ("tandem-bench-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder_);
    opened_ = SqlitePreferenceStore::Open(folder_ / "prefs.sqlite");
  }
  ~BenchFile() {
    opened_.store.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  BenchFile(const BenchFile&) = delete;
  BenchFile& operator=(const BenchFile&) = delete;

  [[nodiscard]] bool Ok() const { return opened_.persistent; }
  PreferenceStore& Store() { return *opened_.store; }

 private:
  std::filesystem::path folder_;
  SqlitePreferenceStore::OpenResult opened_;
};

// One write-through of a changing value, as the progress store does on every change.
void BM_SqliteSetInt(benchmark::State& state) {
  BenchFile file;
  if (!file.Ok()) {
    state.SkipWithError("cannot open the preferences file");
    return;
  }
  int value = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(file.Store().SetInt("LevelPlay", ++value));
    // A level load checkpoints now and then; keep the log the size the game sees.
    if (value % 1000 == 0) file.Store().Checkpoint();
  }
}
BENCHMARK(BM_SqliteSetInt);

// How long the frame thread waits on a write, as the game writes: a value changing now
// and then, and at a win a burst of writes (play count, best level, unlocks, coins...).
// Reports the 99th percentile and the slowest of all writes, in microseconds.
void BM_SqliteWriteLatency(benchmark::State& state) {
  BenchFile file;
  if (!file.Ok()) {
    state.SkipWithError("cannot open the preferences file");
    return;
  }
  /// Writes in one burst at a win; 19.
  constexpr int kBurst = 19;
  std::vector<double> micros;
  int value = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBurst; ++i) {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(file.Store().SetInt("key" + std::to_string(i), ++value));
      micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    // A level load checkpoints between wins.
    file.Store().Checkpoint();
  }
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_SqliteWriteLatency)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_SqliteGetInt(benchmark::State& state) {
  BenchFile file;
  if (!file.Ok()) {
    state.SkipWithError("cannot open the preferences file");
    return;
  }
  for (int i = 0; i < 50; ++i) file.Store().SetInt("key" + std::to_string(i), i);
  file.Store().Checkpoint();
  for (auto _ : state) benchmark::DoNotOptimize(file.Store().GetInt("key25"));
}
BENCHMARK(BM_SqliteGetInt);

}  // namespace
}  // namespace tandem::platform
