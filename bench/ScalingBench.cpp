#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/AssetPaths.h"
#include "app/ContentLoader.h"
#include "app/GameContent.h"
#include "app/runners/HeadlessRunner.h"
#include "level/LevelTemplateBuilder.h"
#include "levelfile/LevelDescription.h"
#include "levelfile/TiledLevelReader.h"

// What one more object of a kind costs per game-second, and whether that stays the same
// from 10 to 10,000 of them: level 1 with `count` objects of one kind added beside it, out
// of the characters' reach, played headless with no input. scripts/bench runs each for 60
// and for 300 game-seconds and divides the difference by 240 s and by the count, so that
// building and tearing down the level drop out. The levels are built in code: a map file
// may hold fewer objects than the largest count.
namespace tandem {
namespace {

using platform::Vector2;

/// The kinds measured, as the first argument of BM_KindScaling.
enum class AddedKind { Ground, Fire, Enemy, MovingPlatform, TurningPlatform, SinkingPlatform, Barrier, Ice };

/// Distance between two added objects, both ways, world units; 6 (room for an enemy's
/// charge or a platform's run without meeting the next).
constexpr float kSpacing = 6.0f;
/// Added objects per row of the grid; 100.
constexpr int kColumns = 100;
/// Where the grid's first row starts, world units: well to the right of level 1, so that
/// no added object, not even a reappearing platform sinking to its fixed depth, comes near
/// the characters.
constexpr float kFirstColumn = 100.0f;
constexpr float kTopRow = 300.0f;

LevelObjectDescription Added(AddedKind kind, int id, Vector2 at) {
  LevelObjectDescription o;
  o.id = id;
  o.shape.kind = LevelShape::Kind::Box;
  o.shape.centre = at;
  o.shape.size = {1.0f, 1.0f};
  const Vector2 run{3.0f, 0.0f};
  switch (kind) {
    case AddedKind::Ground:
      o.kind = LevelObjectKind::Ground;
      break;
    case AddedKind::Ice:
      o.kind = LevelObjectKind::Ice;
      o.tag = "Trap";
      break;
    case AddedKind::Barrier:
      o.kind = LevelObjectKind::Barrier;
      o.tag = "Barrier";
      break;
    case AddedKind::Fire:
      o.kind = LevelObjectKind::Fire;
      o.tag = "Barrier";
      // Cycles of different lengths, so that not every fire switches in the same frame.
      o.settings = FireSettings{.delayOn = 1.0f + 0.1f * static_cast<float>(id % 7), .delayOff = 1.0f};
      break;
    case AddedKind::Enemy:
      o.kind = LevelObjectKind::AngryPig;
      o.tag = "Barrier";
      o.settings = AngryPigSettings{.startPos = at, .endPos = at + run, .duration = 0.2f};
      break;
    case AddedKind::MovingPlatform:
      o.kind = LevelObjectKind::PlatformMove;
      o.shape.size = {2.0f, 0.5f};
      o.settings = PlatformMoveSettings{.startPos = at, .endPos = at + run, .duration = 0.3f};
      break;
    case AddedKind::TurningPlatform:
      o.kind = LevelObjectKind::PlatformRotate;
      o.shape.size = {2.0f, 0.5f};
      o.settings = PlatformRotateSettings{.startRotate = 0.0f, .endRotate = 90.0f, .duration = 0.02f};
      break;
    case AddedKind::SinkingPlatform:
      o.kind = LevelObjectKind::PlatformSpawn;
      o.shape.size = {2.0f, 0.5f};
      break;
  }
  return o;
}

/// Level 1 as shipped, with `count` objects of `kind` in a grid below it.
GameContent WithAdded(benchmark::State& state, AddedKind kind, int count) {
  GameContent content;
  auto read = TiledLevelReader::ReadFile(AssetPaths::Levels() / "level-01.tmj");
  if (!read.level) {
    state.SkipWithError("level 1 did not load");
    return content;
  }
  LevelDescription level = std::move(*read.level);
  int nextId = 1;
  for (const auto& o : level.objects) nextId = std::max(nextId, o.id + 1);
  for (int i = 0; i < count; ++i) {
    const Vector2 at{kFirstColumn + kSpacing * static_cast<float>(i % kColumns),
                     kTopRow - kSpacing * static_cast<float>(i / kColumns)};
    LevelObjectDescription o = Added(kind, nextId++, at);
    if (TraitsOf(o.kind).obstacle) level.obstacles.push_back(o.id);
    level.objects.push_back(std::move(o));
  }
  content.levels.push_back(LevelTemplateBuilder::MakeTemplate("Level 01", std::move(level)));
  ContentLoader::AddBackgrounds(content);
  ContentLoader::AddSounds(content);
  return content;
}

// Arguments: the kind, how many are added, and the game seconds played.
void BM_KindScaling(benchmark::State& state) {
  const auto kind = static_cast<AddedKind>(state.range(0));
  const GameContent content = WithAdded(state, kind, static_cast<int>(state.range(1)));
  const double seconds = static_cast<double>(state.range(2));
  for (auto _ : state) {
    HeadlessRunner::Options options;
    options.level = 1;
    options.limit = platform::Seconds{seconds};
    benchmark::DoNotOptimize(HeadlessRunner::Run(content, std::move(options)));
  }
}
void KindsAndCounts(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"kind", "count", "seconds"});
  for (int kind = 0; kind <= static_cast<int>(AddedKind::Ice); ++kind)
    for (const int count : {0, 10, 100, 1000, 10000})
      for (const int seconds : {60, 300})
        if (count > 0 || kind == 0) bench->Args({kind, count, seconds});  // one plain level 1
}
BENCHMARK(BM_KindScaling)->Apply(KindsAndCounts)->Unit(benchmark::kMillisecond)->MinTime(0.2);

}  // namespace
}  // namespace tandem
