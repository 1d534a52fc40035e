#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/SqlitePreferenceStore.h"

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
