/*
 * Drives a whole Runtime with hand-fed frames of 1/60 s and checks the order and timing of what it
 * calls. Most tests attach a component that writes each hook into a string vector, run some frames
 * and compare that vector with the expected sequence. Clearing the vector between steps narrows a
 * check to the frames that follow. The rest covers which components are left out, when destroyed
 * objects really go, how input falls between the steps, and how a scene load advances frame by
 * frame.
 */
#include "platform/scene/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/CallScheduler.h"
#include "platform/scene/Routine.h"
#include "platform/scene/RoutineRunner.h"
#include "platform/scene/SceneManager.h"

namespace tandem::platform {
namespace {

constexpr Seconds kFrame{1.0 / 60.0};

/// Appends "<name>.<hook>" to a shared journal for every lifecycle call it receives.
class Journaling : public Component {
 public:
  // Keeps a reference to the journal, not a copy, so several components can interleave their
  // entries in one vector and the order between them can be checked.
  Journaling(GameObject& owner, std::vector<std::string>& journal, std::string name)
      : Component(owner), journal_(journal), name_(std::move(name)) {}
  void OnCreate() override { Note("create"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override { Note("frame"); }
  void OnFixedStep() override { Note("fixed"); }
  void OnApplicationQuit() override { Note("quit"); }
  // Writes during destruction, so the vector must still exist when the runtime tears its objects
  // down. A test therefore declares the vector before the Runtime, since locals are destroyed in
  // reverse order.
  ~Journaling() override { journal_.push_back(name_ + ".destroyed"); }

 private:
  void Note(const char* hook) { journal_.push_back(name_ + "." + hook); }
  std::vector<std::string>& journal_;
  std::string name_;
};

// Two objects show that each pass goes over all components before the next pass starts: both
// "first" entries come before either "frame" entry. OnCreate is heard inside AddComponent, before
// any frame runs.
TEST(RuntimeLifecycle, FirstFrameComesBeforeFixedAndFrameStepsInCreationOrder) {
  std::vector<std::string> journal;  // outlives the runtime: destructors write to it
  Runtime runtime;
  auto& a = runtime.CreateGameObject("a");
  a.AddComponent<Journaling>(journal, "a");
  auto& b = runtime.CreateGameObject("b");
  b.AddComponent<Journaling>(journal, "b");
  EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "b.create"}));

  journal.clear();
  // Frame 1 at t = 1/60 s: no fixed step is due yet (the first is at 0.02 s).
  runtime.Frame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.first", "b.first", "a.frame", "b.frame"}));

  journal.clear();
  // Frame 2 at t = 2/60 s: the fixed step of 0.02 s is due and runs before the frame step.
  runtime.Frame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.fixed", "b.fixed", "a.frame", "b.frame"}));
}

// The two rates do not divide evenly, so some frames hold a fixed step and some do not. Ten
// seconds give 10 * 60 = 600 frames and 10 / 0.02 = 500 fixed steps. The 500th is due exactly when
// the last frame ends, so a time sum that drifted slightly low would give 499.
TEST(RuntimeLifecycle, FiftyFixedStepsPerSecondAtSixtyFrames) {
  Runtime runtime;
  struct Counter : Component {
    using Component::Component;
    int fixed = 0, frames = 0;
    void OnFixedStep() override { ++fixed; }
    void OnFrame() override { ++frames; }
  };
  auto& counter = runtime.CreateGameObject("c").AddComponent<Counter>();
  runtime.RunFor(Seconds{10.0}, kFrame);
  EXPECT_EQ(counter.frames, 600);
  EXPECT_EQ(counter.fixed, 500);
}

// One combination of switches. Whether calls are expected is written out per row instead of being
// computed, so the table states the rule on its own.
struct ActivationCase {
  const char* name;
  bool parentActive;
  bool childActive;
  bool enabled;
  bool expectCalls;
};

class RuntimeActivation : public ::testing::TestWithParam<ActivationCase> {};

TEST_P(RuntimeActivation, OnlyActiveEnabledComponentsAreCalled) {
  const ActivationCase& c = GetParam();
  std::vector<std::string> journal;  // outlives the runtime: destructors write to it
  Runtime runtime;
  auto& parent = runtime.CreateGameObject("parent");
  auto& child = runtime.CreateGameObject("child", &parent);
  auto& component = child.AddComponent<Journaling>(journal, "c");
  parent.SetActive(c.parentActive);
  child.SetActive(c.childActive);
  component.SetEnabled(c.enabled);
  // Drops the "c.create" entry, which is written whatever the switches say; otherwise the journal
  // would never be empty.
  journal.clear();
  runtime.RunFor(Seconds{0.1}, kFrame);
  EXPECT_EQ(!journal.empty(), c.expectCalls);
  // Enabling belongs to the component and not to its object, so the "disabled" row still expects
  // the child to be active in the hierarchy although nothing is called.
  EXPECT_EQ(child.ActiveInHierarchy(), c.parentActive && c.childActive);
}

// The first row is the control with everything on; each other row turns off exactly one switch, so
// a failure points to the switch that was ignored.
INSTANTIATE_TEST_SUITE_P(Cases, RuntimeActivation,
                         ::testing::Values(ActivationCase{"all_on", true, true, true, true},
                                           ActivationCase{"parent_off", false, true, true, false},
                                           ActivationCase{"self_off", true, false, true, false},
                                           ActivationCase{"disabled", true, true, false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Creation does not depend on activity: "o.create" is written while the object is off. The 30
// frames after it must add nothing, and the first-frame call is held back, not lost.
TEST(RuntimeLifecycle, FirstFrameWaitsUntilTheObjectIsActivated) {
  std::vector<std::string> journal;  // outlives the runtime: destructors write to it
  Runtime runtime;
  auto& o = runtime.CreateGameObject("o");
  o.SetActive(false);
  o.AddComponent<Journaling>(journal, "o");
  runtime.RunFor(Seconds{0.5}, kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"o.create"}));
  o.SetActive(true);
  journal.clear();
  runtime.Frame(kFrame);
  // Stops the test here if too little was written, because the next line indexes into the vector.
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal[0], "o.first");
}

// The frame passes leave out components whose type declares no frame hook; a hook
// declared by a base in between must still count, and one component switching another
// on from its frame hook must give that one its first frame in the next frame.
class Switcher : public Component {
 public:
  // Holds a plain reference to the target, so the target must still exist whenever OnFrame runs.
  Switcher(GameObject& owner, GameObject& target) : Component(owner), target_(target) {}
  void OnFrame() override { target_.SetActive(true); }

 private:
  GameObject& target_;
};
// Declares no hook itself. It is called only if the check for hooks also sees those that
// Journaling overrides.
class InheritsItsHooks : public Journaling {
 public:
  using Journaling::Journaling;
};

TEST(RuntimeLifecycle, HooksDeclaredByABaseRunAndActivationFromAHookIsSeen) {
  std::vector<std::string> journal;
  Runtime runtime;
  auto& target = runtime.CreateGameObject("target");
  target.SetActive(false);
  target.AddComponent<InheritsItsHooks>(journal, "t");
  // Runs one frame while the target is off, so the target has already been passed over once before
  // it is switched on.
  runtime.Frame(kFrame);
  auto& switcher = runtime.CreateGameObject("switcher");
  switcher.AddComponent<Switcher>(target);
  runtime.Frame(kFrame);  // the switcher's first frame; its OnFrame switches the target on
  // If the target had its first frame in the same frame it was switched on, that entry would be
  // dropped here and the check on the front entry would fail.
  journal.clear();
  runtime.Frame(kFrame);
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.front(), "t.first");
  EXPECT_EQ(journal.back(), "t.frame");
}

TEST(RuntimeDestroy, ObjectTreeStaysUntilTheEndOfTheFrame) {
  std::vector<std::string> journal;  // outlives the runtime: destructors write to it
  Runtime runtime;
  auto& root = runtime.CreateGameObject("root");
  auto& child = runtime.CreateGameObject("child", &root);
  child.AddComponent<Journaling>(journal, "child");
  auto& survivor = runtime.CreateGameObject("survivor");

  // Destroys its victim from inside a frame hook and looks at it again straight away. The done_
  // flag keeps later frames from touching victim_, whose object is gone once the frame ends.
  struct DestroyInFrame : Component {
    DestroyInFrame(GameObject& o, GameObject& victim) : Component(o), victim_(victim) {}
    void OnFrame() override {
      if (done_) return;
      done_ = true;
      runtime().Destroy(victim_);
      // Marked at once, but the object stays usable for the rest of this frame.
      foundDuringFrame = victim_.IsDestroyed() && victim_.Child(0).Name() == "child";
    }
    GameObject& victim_;
    bool done_ = false;
    bool foundDuringFrame = false;
  };
  // Sits on an object outside the destroyed tree, so the component and its result can still be
  // read after the frame.
  auto& destroyer = survivor.AddComponent<DestroyInFrame>(root);
  runtime.Frame(kFrame);
  EXPECT_TRUE(destroyer.foundDuringFrame);
  EXPECT_EQ(runtime.Find("root"), nullptr);
  // Only the root was passed to Destroy; the child has to go with it.
  EXPECT_EQ(runtime.Find("child"), nullptr);
  EXPECT_NE(runtime.Find("survivor"), nullptr);
  EXPECT_EQ(journal.back(), "child.destroyed");
  // Three objects were created and the tree of two is gone, leaving the survivor.
  EXPECT_EQ(runtime.ObjectCount(), 1u);
}

// Here Destroy is called between frames, so the child stays counted until the next frame has run.
// Removing the last of six must leave the others at their places, with "child4" still at index 4.
TEST(RuntimeDestroy, DestroyingAChildDetachesItFromItsLiveParent) {
  Runtime runtime;
  auto& parent = runtime.CreateGameObject("parent");
  for (int i = 0; i < 6; ++i) runtime.CreateGameObject("child" + std::to_string(i), &parent);
  runtime.Destroy(parent.Child(5));
  EXPECT_EQ(parent.ChildCount(), 6u);  // until the frame ends
  runtime.Frame(kFrame);
  ASSERT_EQ(parent.ChildCount(), 5u);
  EXPECT_EQ(parent.Child(4).Name(), "child4");
}

// The object is inactive and has never had a frame, yet it must hear the quit: this hook does not
// follow the activity rule that holds for the frame hooks.
TEST(RuntimeQuit, EveryLiveComponentHearsTheQuit) {
  std::vector<std::string> journal;  // outlives the runtime: destructors write to it
  Runtime runtime;
  auto& o = runtime.CreateGameObject("o");
  o.SetActive(false);
  o.AddComponent<Journaling>(journal, "o");
  runtime.NotifyQuit();
  EXPECT_EQ(journal.back(), "o.quit");
}

TEST(RuntimeInput, PostedHandlersRunAfterFixedStepsAndBeforeFrameSteps) {
  std::vector<std::string> journal;  // outlives the runtime: destructors write to it
  Runtime runtime;
  runtime.CreateGameObject("a").AddComponent<Journaling>(journal, "a");
  // Uses up the first-frame call and moves time to 1/60 s, so that the next frame reaches the
  // fixed step due at 0.02 s. Without it the journal would show "a.first" and no "a.fixed".
  runtime.Frame(kFrame);
  journal.clear();
  runtime.PostInput([&] { journal.push_back("input"); });
  runtime.Frame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.fixed", "input", "a.frame"}));
}

// Scenes are numbered in the order they are added, so "loading" is 0 and "game" is 1. Two empty
// preparations for scene 1 give its load two countable steps.
TEST(RuntimeScenes, LoadingASceneKeepsOnlyObjectsMarkedToSurvive) {
  Runtime runtime;
  auto& scenes = runtime.Scenes();
  scenes.AddScene("loading", [](Runtime& r) {
    r.KeepAcrossSceneLoads(r.CreateGameObject("store"));
    r.CreateGameObject("bar");
  });
  scenes.AddScene("game", [](Runtime& r) { r.CreateGameObject("level"); });
  scenes.AddPreparation(1, [] {});
  scenes.AddPreparation(1, [] {});
  scenes.LoadScene(0);
  runtime.Frame(kFrame);

  auto load = scenes.LoadSceneAsync(1);
  // Set before any frame runs, so the load prepares fully but then waits instead of replacing the
  // scene.
  load->SetAllowActivation(false);
  runtime.Frame(kFrame);
  // Preparation fills the range up to 0.9, and one of the two steps is done: 0.9 * 1 / 2 = 0.45.
  EXPECT_FLOAT_EQ(load->Progress(), 0.45f);
  runtime.Frame(kFrame);
  runtime.Frame(kFrame);
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
  EXPECT_FALSE(load->IsDone());
  // While activation is held back the old scene stays whole, including objects that will not
  // survive the change.
  EXPECT_NE(runtime.Find("bar"), nullptr);

  // One frame after permission is given the change is complete: "bar" is gone, "level" exists, and
  // "store" remains because its scene marked it to be kept.
  load->SetAllowActivation(true);
  runtime.Frame(kFrame);
  EXPECT_TRUE(load->IsDone());
  EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
  EXPECT_EQ(scenes.ActiveScene(), 1);
  EXPECT_NE(runtime.Find("store"), nullptr);
  EXPECT_NE(runtime.Find("level"), nullptr);
  EXPECT_EQ(runtime.Find("bar"), nullptr);
}

}  // namespace
}  // namespace tandem::platform
