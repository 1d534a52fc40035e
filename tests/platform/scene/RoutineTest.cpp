#include "platform/scene/Routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/scene/Runtime.h"

namespace tandem::platform {
namespace {

constexpr Seconds kFrame{1.0 / 60.0};

/// Counts every construction and destruction of an awaited object, to catch a
/// coroutine frame that destroys what it awaits twice (or never).
struct AwaitCounts {
  int constructed = 0;
  int destroyed = 0;
};

class CountedWait {
 public:
  CountedWait(AwaitCounts& counts, Seconds duration) : counts_(&counts), wait_(duration) { ++counts_->constructed; }
  CountedWait(const CountedWait& other) : counts_(other.counts_), wait_(other.wait_) { ++counts_->constructed; }
  CountedWait& operator=(const CountedWait&) = delete;
  ~CountedWait() { ++counts_->destroyed; }
  [[nodiscard]] WaitSeconds::Awaiter operator co_await() const& { return wait_.operator co_await(); }

 private:
  AwaitCounts* counts_;
  WaitSeconds wait_;
};

class Sequencer : public Component {
 public:
  using Component::Component;
  std::vector<double> marks;

  Routine WaitTwice(AwaitCounts& counts, Seconds first, Seconds second) {
    marks.push_back(runtime().Time().Now().Value());
    const CountedWait a{counts, first};
    co_await a;
    marks.push_back(runtime().Time().Now().Value());
    const CountedWait b{counts, second};
    co_await b;
    marks.push_back(runtime().Time().Now().Value());
  }
};

TEST(Routine, HalfSecondWaitResumesInTheFirstFrameAtOrAfterIt) {
  Runtime runtime;
  auto& seq = runtime.CreateGameObject("s").AddComponent<Sequencer>();
  AwaitCounts counts;
  const auto handle = seq.StartRoutine(seq.WaitTwice(counts, Seconds{0.5}, Seconds{0.25}));
  ASSERT_EQ(seq.marks.size(), 1u);  // ran synchronously up to the first wait
  EXPECT_TRUE(handle.IsRunning());
  for (int frame = 1; frame < 30; ++frame) runtime.Frame(kFrame);
  EXPECT_EQ(seq.marks.size(), 1u);
  runtime.Frame(kFrame);  // frame 30: t = 0.5 s exactly
  ASSERT_EQ(seq.marks.size(), 2u);
  EXPECT_NEAR(seq.marks[1], 0.5, 1e-9);
  runtime.RunFor(Seconds{0.25}, kFrame);
  ASSERT_EQ(seq.marks.size(), 3u);
  EXPECT_NEAR(seq.marks[2], 0.75, 1e-9);
  EXPECT_FALSE(handle.IsRunning());
}

TEST(Routine, NonFrameAlignedWaitResumesOnTheNextFrameBoundary) {
  Runtime runtime;
  auto& seq = runtime.CreateGameObject("s").AddComponent<Sequencer>();
  AwaitCounts counts;
  seq.StartRoutine(seq.WaitTwice(counts, Seconds{0.75}, Seconds{0.01}));
  runtime.RunFor(Seconds{1.0}, kFrame);
  ASSERT_EQ(seq.marks.size(), 3u);
  EXPECT_NEAR(seq.marks[1], 45.0 / 60.0, 1e-9);
  EXPECT_NEAR(seq.marks[2], 46.0 / 60.0, 1e-9);  // 0.01 s rounds up to one frame
}

TEST(Routine, KeepsRunningWhileItsObjectIsInactive) {
  Runtime runtime;
  auto& object = runtime.CreateGameObject("s");
  auto& seq = object.AddComponent<Sequencer>();
  AwaitCounts counts;
  seq.StartRoutine(seq.WaitTwice(counts, Seconds{0.1}, Seconds{0.1}));
  object.SetActive(false);
  runtime.RunFor(Seconds{0.5}, kFrame);
  EXPECT_EQ(seq.marks.size(), 3u);
}

struct AwaitLifetimeCase {
  const char* name;
  double destroyAfter;  // seconds of game time before the owner is destroyed; < 0: never
  int expectedMarks;
};

class RoutineAwaitLifetime : public ::testing::TestWithParam<AwaitLifetimeCase> {};

// Fault pinned: g++ 12 destroyed an awaited temporary twice (double free under ASan).
// Every awaited object must be destroyed exactly once, whether the routine finishes,
// is still waiting when its owner goes, or is cut off between its two waits.
TEST_P(RoutineAwaitLifetime, EveryAwaitedObjectIsDestroyedExactlyOnce) {
  const auto& c = GetParam();
  AwaitCounts counts;
  std::size_t marks = 0;
  {
    Runtime runtime;
    auto& object = runtime.CreateGameObject("s");
    auto& seq = object.AddComponent<Sequencer>();
    seq.StartRoutine(seq.WaitTwice(counts, Seconds{0.2}, Seconds{0.2}));
    if (c.destroyAfter >= 0.0) {
      runtime.RunFor(Seconds{c.destroyAfter}, kFrame);
      marks = seq.marks.size();
      runtime.Destroy(object);
      runtime.Frame(kFrame);
    } else {
      runtime.RunFor(Seconds{1.0}, kFrame);
      marks = seq.marks.size();
    }
    runtime.RunFor(Seconds{0.5}, kFrame);
  }
  EXPECT_EQ(static_cast<int>(marks), c.expectedMarks);
  EXPECT_EQ(counts.constructed, counts.destroyed);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoutineAwaitLifetime,
                         ::testing::Values(AwaitLifetimeCase{"finishes", -1.0, 3},
                                           AwaitLifetimeCase{"destroyed_in_first_wait", 0.1, 1},
                                           AwaitLifetimeCase{"destroyed_in_second_wait", 0.3, 2},
                                           AwaitLifetimeCase{"destroyed_at_once", 0.0, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Routine, RuntimeTeardownEndsWaitingRoutinesSafely) {
  AwaitCounts counts;
  {
    Runtime runtime;
    auto& seq = runtime.CreateGameObject("s").AddComponent<Sequencer>();
    seq.StartRoutine(seq.WaitTwice(counts, Seconds{5.0}, Seconds{5.0}));
    runtime.RunFor(Seconds{0.1}, kFrame);
  }
  EXPECT_EQ(counts.constructed, 1);
  EXPECT_EQ(counts.destroyed, 1);
}

/// Writes what its routines do, with the frame number, into a shared log.
class Journal : public Component {
 public:
  using Component::Component;
  std::vector<std::string>* log = nullptr;
  int* frame = nullptr;

  void Note(const std::string& what) { log->push_back(std::to_string(*frame) + " " + what); }
  Routine After(Seconds wait, std::string what) {
    const WaitSeconds pause{wait};
    co_await pause;
    Note(what);
  }
  Routine Twice(Seconds first, Seconds second, std::string what) {
    const WaitSeconds a{first};
    co_await a;
    Note(what + "1");
    const WaitSeconds b{second};
    co_await b;
    Note(what + "2");
  }
  /// After `wait`, notes itself and starts a routine that notes at once and again after
  /// no wait at all.
  Routine Spawner(Seconds wait) {
    const WaitSeconds pause{wait};
    co_await pause;
    Note("spawner");
    StartRoutine(Twice(Seconds{0.0}, Seconds{0.0}, "child"));
  }
};

/// A journal writing into `log`, frames counted in `frame`.
Journal& MakeJournal(Runtime& runtime, std::string name, std::vector<std::string>& log, int& frame) {
  auto& journal = runtime.CreateGameObject(std::move(name)).AddComponent<Journal>();
  journal.log = &log;
  journal.frame = &frame;
  return journal;
}

/// Runs frames, counting them in `frame`, until it reaches `last`.
void RunFramesTo(Runtime& runtime, int& frame, int last) {
  while (frame < last) {
    ++frame;
    runtime.Frame(kFrame);
  }
}

// Routines wait in a queue by wake time, but those due in one frame must still resume in
// the order they were started, each at most once a frame, and one started in the pass
// must wait for the next frame.
TEST(Routine, DueRoutinesResumeInStartOrderOncePerFrame) {
  Runtime runtime;
  std::vector<std::string> log;
  int frame = 0;
  Journal& journal = MakeJournal(runtime, "j", log, frame);
  journal.StartRoutine(journal.After(Seconds{0.5}, "late"));
  journal.StartRoutine(journal.Twice(Seconds{0.1}, Seconds{0.39}, "twice"));
  journal.StartRoutine(journal.Spawner(Seconds{0.485}));
  journal.StartRoutine(journal.After(Seconds{0.05}, "early"));
  RunFramesTo(runtime, frame, 40);
  // Frame 30 ends at 0.5 s and holds three wakes, due in the reverse of their start order;
  // the child's waits of no time each take a frame.
  EXPECT_EQ(log, (std::vector<std::string>{"3 early", "6 twice1", "30 late", "30 twice2", "30 spawner", "31 child1",
                                           "32 child2"}));
}

// A dropped routine leaves its place in the wake queue behind: the queue must skip it
// when it comes up and make itself anew once such places outnumber the live ones.
TEST(Routine, ManyRoutinesDroppedMidWaitLeaveTheOthersOnTime) {
  Runtime runtime;
  std::vector<std::string> log;
  int frame = 0;
  Journal& survivor = MakeJournal(runtime, "survivor", log, frame);
  survivor.StartRoutine(survivor.Twice(Seconds{0.5}, Seconds{0.5}, "survivor"));
  for (int i = 0; i < 300; ++i) {
    Journal& doomed = MakeJournal(runtime, "doomed", log, frame);
    doomed.StartRoutine(doomed.After(Seconds{0.25 + 0.001 * i}, "doomed"));
    if (i % 3 != 0) runtime.Destroy(doomed.gameObject());
  }
  RunFramesTo(runtime, frame, 70);
  const auto doomed = std::count_if(log.begin(), log.end(), [](const std::string& line) {
    return line.ends_with(" doomed");
  });
  EXPECT_EQ(doomed, 100);  // the third not destroyed
  EXPECT_NE(std::find(log.begin(), log.end(), "30 survivor1"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "60 survivor2"), log.end());
}

class Invoker : public Component {
 public:
  explicit Invoker(GameObject& o) : Component(o) {
    RegisterOperation("Tick", [this] { ticks.push_back(runtime().Time().Now().Value()); });
  }
  using Component::RegisterOperation;
  std::vector<double> ticks;
};

TEST(ScheduledCalls, OnceAndRepeatingRunOnGameTime) {
  Runtime runtime;
  auto& once = runtime.CreateGameObject("once").AddComponent<Invoker>();
  auto& repeat = runtime.CreateGameObject("repeat").AddComponent<Invoker>();
  once.Invoke("Tick", Seconds{0.2});
  repeat.InvokeRepeating("Tick", Seconds{0.0}, Seconds{8.5});
  runtime.RunFor(Seconds{18.0}, kFrame);
  ASSERT_EQ(once.ticks.size(), 1u);
  EXPECT_NEAR(once.ticks[0], 0.2, 1e-9);
  ASSERT_EQ(repeat.ticks.size(), 3u);
  EXPECT_NEAR(repeat.ticks[0], 1.0 / 60.0, 1e-9);  // "at once": in the first frame
  EXPECT_NEAR(repeat.ticks[1], 8.5, 1e-9);  // counted from when it was due, not when it ran
  EXPECT_NEAR(repeat.ticks[2], 17.0, 1e-9);
}

// Calls wait in a queue by due time; a pass must still run them earliest first, ties in
// the order they were scheduled, and hold back what the calls themselves schedule.
TEST(ScheduledCalls, EarliestFirstTiesInOrderAndCallsMadeInAPassWait) {
  Runtime runtime;
  std::vector<std::string> order;
  auto& object = runtime.CreateGameObject("o");
  auto& invoker = object.AddComponent<Invoker>();
  invoker.RegisterOperation("Late", [&] { order.push_back("late"); });
  invoker.RegisterOperation("First", [&] { order.push_back("first"); });
  invoker.RegisterOperation("Second", [&] {
    order.push_back("second at " + std::to_string(runtime.Time().FrameCount()));
    invoker.Invoke("Echo", Seconds{0.0});
  });
  invoker.RegisterOperation("Echo", [&] { order.push_back("echo at " + std::to_string(runtime.Time().FrameCount())); });
  invoker.Invoke("Late", Seconds{0.3});
  invoker.Invoke("First", Seconds{0.1});
  invoker.Invoke("Second", Seconds{0.1});
  runtime.RunFor(Seconds{0.5}, kFrame);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second at 6", "echo at 7", "late"}));
}

TEST(ScheduledCalls, DroppedWithTheirComponentAndUnknownNamesAreLogged) {
  Runtime runtime;
  std::vector<std::string> errors;
  runtime.Logger().SetSink([&](LogLevel, std::string_view m) { errors.emplace_back(m); });
  auto& object = runtime.CreateGameObject("o");
  auto& invoker = object.AddComponent<Invoker>();
  invoker.InvokeRepeating("Tick", Seconds{0.1}, Seconds{0.1});
  invoker.Invoke("Missing", Seconds{0.0});
  runtime.RunFor(Seconds{0.25}, kFrame);
  EXPECT_EQ(invoker.ticks.size(), 2u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Missing"), std::string::npos);
  runtime.Destroy(object);
  runtime.RunFor(Seconds{1.0}, kFrame);  // no call reaches the destroyed component (ASan)
}

}  // namespace
}  // namespace tandem::platform

namespace tandem::platform {
namespace {
// Awaiting an unnamed wait must not compile (g++ 12 would destroy the temporary twice).
template <class T>
concept AwaitableAsTemporary = requires(T&& t) { std::forward<T>(t).operator co_await(); };
static_assert(!AwaitableAsTemporary<WaitSeconds>);
static_assert(requires(const WaitSeconds& named) { named.operator co_await(); });
static_assert(!std::is_copy_constructible_v<Routine> && std::is_move_constructible_v<Routine>);
}  // namespace
}  // namespace tandem::platform
