#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "app/AssetPaths.h"
#include "app/CommandLine.h"
#include "app/ContentLoader.h"
#include "app/GameCommands.h"
#include "app/runners/HeadlessRunner.h"
#include "world/PhysicsLayers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

// The figures scripts/bench checks against their goals (docs/performance.md): headless
// real-time factor, --verify-solutions speed, the cost of static scenery, and memory
// over many level rebuilds.
namespace tandem {
namespace {

/// Game seconds of one long headless run; 300.
constexpr double kLongRunSeconds = 300.0;
/// Game seconds of a run with or without the extra scenery; 60.
constexpr double kSceneryRunSeconds = 60.0;

GameContent LoadShippedContent(benchmark::State& state) {
  GameContent content;
  std::vector<std::string> problems;
  if (!ContentLoader::Load(AssetPaths::Levels(), content, problems)) state.SkipWithError("levels did not load");
  return content;
}

/// Game seconds simulated per second of real time, as a counter.
benchmark::Counter RealTimeFactor(double gameSeconds) {
  return benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

// A level left to itself for five game minutes: the characters stand, the obstacles run.
void BM_LongRunHeadless(benchmark::State& state) {
  const GameContent content = LoadShippedContent(state);
  double gameSeconds = 0.0;
  for (auto _ : state) {
    HeadlessRunner::Options options;
    options.level = static_cast<int>(state.range(0));
    options.limit = platform::Seconds{kLongRunSeconds};
    const auto result = HeadlessRunner::Run(content, std::move(options));
    gameSeconds += result.at.Value();
    benchmark::DoNotOptimize(result);
  }
  state.counters["x_real_time"] = RealTimeFactor(gameSeconds);
}
/// One run per shipped level, however many there are.
void EveryLevel(benchmark::internal::Benchmark* bench) {
  int levels = 0;
  for (const auto& entry : std::filesystem::directory_iterator(AssetPaths::Levels()))
    if (entry.path().extension() == ".tmj") ++levels;
  for (int level = 1; level <= levels; ++level) bench->Arg(level);
}
BENCHMARK(BM_LongRunHeadless)->Apply(EveryLevel)->Unit(benchmark::kMillisecond);

// `tandem --verify-solutions` in process: the content loading, then every solution.
void BM_VerifySolutions(benchmark::State& state) {
  std::string error;
  const auto commandLine = CommandLine::Parse({"--verify-solutions"}, error);
  if (!commandLine) {
    state.SkipWithError(error.c_str());
    return;
  }
  double gameSeconds = 0.0;
  for (auto _ : state) {
    std::ostringstream out, err;
    if (GameCommands::Run(*commandLine, out, err) != 0) {
      state.SkipWithError("a solution failed");
      return;
    }
    // "level N: won at T s"
    static const std::regex kWon("won at ([0-9.]+) s");
    const std::string text = out.str();
    for (std::sregex_iterator it(text.begin(), text.end(), kWon), end; it != end; ++it)
      gameSeconds += std::stod((*it)[1].str());
  }
  state.counters["x_real_time"] = RealTimeFactor(gameSeconds);
}
BENCHMARK(BM_VerifySolutions)->Unit(benchmark::kMillisecond);

/// Level 1 with `count` extra 1 × 1 m static ground boxes in a row below it, out of the
/// characters' reach: what they cost is what still static scenery costs per step.
GameContent WithScenery(GameContent content, int count) {
  const platform::Prefab plain = content.levels.front();
  content.levels.front() = platform::Prefab(plain.Name(), [plain, count](platform::Runtime& runtime) -> platform::GameObject& {
    platform::GameObject& root = plain.Instantiate(runtime);
    for (int i = 0; i < count; ++i) {
      platform::GameObject& box = runtime.CreateGameObject("Scenery", &root);
      box.transform().SetPosition({-550.0f + 1.1f * static_cast<float>(i), -60.0f, 0.0f});
      box.SetLayer(PhysicsLayers::kGround);
      box.AddComponent<platform::BoxCollider2D>(platform::Vector2{1.0f, 1.0f});
    }
    return root;
  });
  return content;
}

void BM_StaticScenery(benchmark::State& state) {
  const GameContent content = WithScenery(LoadShippedContent(state), static_cast<int>(state.range(0)));
  for (auto _ : state) {
    HeadlessRunner::Options options;
    options.level = 1;
    options.limit = platform::Seconds{kSceneryRunSeconds};
    benchmark::DoNotOptimize(HeadlessRunner::Run(content, std::move(options)));
  }
  // Wall milliseconds per game second; scripts/bench subtracts the run without scenery.
  state.counters["ms_per_game_s"] =
      benchmark::Counter(kSceneryRunSeconds / 1000.0, benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_StaticScenery)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

long PeakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

/// Counts the lines of a game log that say level 1 was built, keeping only the line being
/// written: a log kept whole would grow with every restart and count as the game's memory.
class BuiltLineCounter final : public std::streambuf {
 public:
  [[nodiscard]] std::size_t Count() const { return count_; }

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return 0;
    if (c != '\n') {
      line_.push_back(static_cast<char>(c));
      return c;
    }
    if (line_.find("built level 1") != std::string::npos) ++count_;
    line_.clear();
    return c;
  }

 private:
  std::string line_;
  std::size_t count_ = 0;
};

/// A whole-game script: into level 1, then `rebuilds` restarts, each waiting for the build.
InputScript RestartScript(int rebuilds) {
  std::string text = "wait screen home\n0.5 home.play tap\nwait built 1\n";
  for (int i = 0; i < rebuilds; ++i) text += "0.3 ingame.restart tap\nwait built 1\n";
  std::string error;
  auto script = InputScript::Parse(text, "rebuilds", error);
  return script ? std::move(*script) : InputScript{};
}

// Peak memory of the process after 100 rebuilds of level 1 and after 1,000 more: flat
// means nothing a level builds outlives it. Run it in a process of its own (scripts/bench
// does), since the peak is the whole process's.
void BM_LevelRebuildMemory(benchmark::State& state) {
  const GameContent content = LoadShippedContent(state);
  double before = 0.0, after = 0.0;
  for (auto _ : state) {
    // Both scripts are made before either run: the long one is itself a few hundred KiB,
    // which would otherwise count as growth of the game.
    std::pair<int, InputScript> runs[] = {{100, RestartScript(100)}, {1000, RestartScript(1000)}};
    for (auto& [rebuilds, script] : runs) {
      HeadlessRunner::GameOptions options;
      options.script = std::move(script);
      BuiltLineCounter counter;
      std::ostream log(&counter);
      options.log = &log;
      const auto result = HeadlessRunner::RunGame(content, std::move(options));
      if (!result.passed) {
        state.SkipWithError(result.failure.c_str());
        return;
      }
      // The first build, then one per restart.
      if (counter.Count() != static_cast<std::size_t>(rebuilds) + 1) {
        state.SkipWithError("a restart did not rebuild the level");
        return;
      }
      (rebuilds == 100 ? before : after) = static_cast<double>(PeakKiB());
    }
  }
  state.counters["peak_KiB_after_100"] = before;
  state.counters["peak_KiB_after_1000"] = after;
  state.counters["growth_KiB"] = after - before;
}
BENCHMARK(BM_LevelRebuildMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tandem
