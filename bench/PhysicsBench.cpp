/*
 * Measures a physics step and a circle query on a settled pile of bodies. Each benchmark builds
 * the pile in a fresh Runtime and steps it 100 times off the clock. The step benchmark then keeps
 * advancing that same world, while the query benchmark leaves it where it settled.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Runtime.h"

namespace tandem::platform {
namespace {

/// A level-sized scene: a floor, `bodies` dynamic boxes and circles piled in columns, and a
/// trigger zone per column, so that steps carry resting contacts and trigger events.
void BuildPile(Runtime& runtime, int bodies) {
  GameObject& floor = runtime.CreateGameObject("floor");
  // The floor is 1 high, so this puts its top at y = 0.
  floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
  floor.AddComponent<BoxCollider2D>(Vector2{200.0f, 1.0f});
  constexpr int kColumns = 20;
  for (int c = 0; c < kColumns; ++c) {
    GameObject& zone = runtime.CreateGameObject("zone" + std::to_string(c));
    zone.transform().SetPosition({2.0f * static_cast<float>(c - kColumns / 2), 1.5f, 0.0f});
    zone.AddComponent<BoxCollider2D>(Vector2{1.0f, 3.0f}).SetTrigger(true);
  }
  for (int i = 0; i < bodies; ++i) {
    const int column = i % kColumns;
    const int row = i / kColumns;
    GameObject& o = runtime.CreateGameObject("body" + std::to_string(i));
    // Body 45 is column 5, row 2, so it starts at x = -9.9, y = 2.6. Rows are 1.05 apart and
    // bodies 0.9 tall, so none overlap at the start.
    o.transform().SetPosition({2.0f * static_cast<float>(column - kColumns / 2) + 0.05f * static_cast<float>(row % 3),
                               0.5f + 1.05f * static_cast<float>(row), 0.0f});
    o.AddComponent<Rigidbody2D>();
    // kColumns is even, so i and its column share parity: even columns hold only boxes, odd ones
    // only circles.
    if (i % 2 == 0) {
      o.AddComponent<BoxCollider2D>(Vector2{0.9f, 0.9f});
    } else {
      o.AddComponent<CircleCollider2D>(0.45f);
    }
  }
}

void BM_PhysicsStep(benchmark::State& state) {
  Runtime runtime;
  BuildPile(runtime, static_cast<int>(state.range(0)));
  for (int i = 0; i < 100; ++i) runtime.Physics().Step();  // let the piles settle
  for (auto _ : state) runtime.Physics().Step();
  // One item is one step, whatever the number of bodies.
  state.SetItemsProcessed(state.iterations());
}
// 50 bodies stack two or three to a column, 200 stack ten.
BENCHMARK(BM_PhysicsStep)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_OverlapCircleAll(benchmark::State& state) {
  Runtime runtime;
  BuildPile(runtime, 200);
  for (int i = 0; i < 100; ++i) runtime.Physics().Step();
  for (auto _ : state) benchmark::DoNotOptimize(runtime.Physics().OverlapCircleAll({0.0f, 1.0f}, 2.0f));
}
BENCHMARK(BM_OverlapCircleAll)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tandem::platform
