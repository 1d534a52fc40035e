#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"

namespace tandem::platform {
namespace {

/// A component with one live instance under `Policy`, as every manager declares it.
template <class Policy>
class Single : public Component {
 public:
  // Each policy instantiates its own class and so has its own slot; the typed tests don't share
  // one.
  inline static SingleInstance<Single, Policy> instance;
  explicit Single(GameObject& owner) : Component(owner) {}
  // Passes itself so that the slot can tell whether the leaving component is the one it holds.
  ~Single() override { instance.Release(*this); }
  void OnCreate() override { instance.Claim(*this); }
};

/// What a policy leaves of a second component and its object, and whether the first
/// one's object outlives a scene load.
struct Outcome {
  bool newerComponentStays;
  bool newerObjectStays;
  bool survivesSceneLoad;
};

// Left undefined on purpose, so a policy added to the list without an expected outcome fails to
// compile.
template <class Policy>
struct Expected;
template <>
struct Expected<KeepFirst> {
  static constexpr Outcome kOutcome{true, true, false};
};
template <>
struct Expected<RemoveNewer> {
  // The second component goes, but its object and that object's children stay.
  static constexpr Outcome kOutcome{false, true, true};
};
template <>
struct Expected<DestroyNewerObject> {
  static constexpr Outcome kOutcome{false, false, true};
};

template <class Policy>
class SingleInstancePolicy : public ::testing::Test {
 protected:
  // Registers an empty scene at index 0, so that loading it removes whatever is not kept across
  // loads.
  void SetUp() override {
    Single<Policy>::instance = nullptr;
    runtime_.Scenes().AddScene("Empty", [](Runtime&) {});
  }
  // Destruction takes effect at the end of a frame, so the tests run one before they look at what
  // is left.
  void Frame() { runtime_.Frame(Seconds{1.0 / 60.0}); }
  Runtime runtime_;
};

using Policies = ::testing::Types<KeepFirst, RemoveNewer, DestroyNewerObject>;
TYPED_TEST_SUITE(SingleInstancePolicy, Policies);

TYPED_TEST(SingleInstancePolicy, TheFirstStaysAndTheNewerGoesAsThePolicySays) {
  using Tested = Single<TypeParam>;
  constexpr Outcome expected = Expected<TypeParam>::kOutcome;
  Runtime& r = this->runtime_;
  auto& first = r.CreateGameObject("First").template AddComponent<Tested>();
  GameObject& newerObject = r.CreateGameObject("Newer");
  r.CreateGameObject("Child", &newerObject);
  auto* newer = &newerObject.AddComponent<Tested>();
  this->Frame();

  EXPECT_EQ(Tested::instance, &first);
  EXPECT_EQ(r.Find("Newer") != nullptr, expected.newerObjectStays);
  EXPECT_EQ(r.Find("Child") != nullptr, expected.newerObjectStays);
  // The object may be used only if the policy leaves it alive. The old component pointer is
  // compared but not dereferenced, since its target may be gone.
  if (expected.newerObjectStays) {
    EXPECT_EQ(newerObject.GetComponent<Tested>() == newer, expected.newerComponentStays);
  }

  r.Scenes().LoadScene(0);
  this->Frame();
  EXPECT_EQ(r.Find("First") != nullptr, expected.survivesSceneLoad);
  EXPECT_EQ(Tested::instance != nullptr, expected.survivesSceneLoad);
}

TYPED_TEST(SingleInstancePolicy, OnlyTheInstanceLeavingEmptiesItAndThenANewOneIsTaken) {
  using Tested = Single<TypeParam>;
  Runtime& r = this->runtime_;
  GameObject& firstObject = r.CreateGameObject("First");
  auto& first = firstObject.AddComponent<Tested>();
  GameObject& newerObject = r.CreateGameObject("Newer");
  newerObject.AddComponent<Tested>();
  // The newer component never held the slot, so its release must leave the first one registered.
  r.Destroy(newerObject);
  this->Frame();
  EXPECT_EQ(Tested::instance, &first);

  r.Destroy(firstObject);
  this->Frame();
  EXPECT_EQ(Tested::instance, nullptr);
  // No frame runs before the check: the claim happens while the component is being added.
  auto& later = r.CreateGameObject("Later").template AddComponent<Tested>();
  EXPECT_EQ(Tested::instance, &later);
}

// Code written against a plain class-wide pointer keeps compiling and meaning the same.
TEST(SingleInstanceAsPointer, ReadsSetsAndResetsLikeThePointerItReplaces) {
  using Keeper = Single<KeepFirst>;
  Runtime r;
  auto& kept = r.CreateGameObject("Kept").AddComponent<Keeper>();
  EXPECT_TRUE(Keeper::instance);
  ASSERT_TRUE(Keeper::instance != nullptr);
  Keeper* read = Keeper::instance;
  EXPECT_EQ(read, &kept);
  EXPECT_EQ(&*Keeper::instance, &kept);
  EXPECT_EQ(Keeper::instance->gameObject().Name(), "Kept");
  // Both conditionals need a common type for the slot and a null or raw pointer, which its
  // conversions must provide without ambiguity.
  EXPECT_EQ(true ? Keeper::instance : nullptr, &kept);
  EXPECT_EQ(false ? Keeper::instance : read, &kept);
  if (Keeper* k = Keeper::instance) {
    EXPECT_EQ(k, &kept);
  }

  // Clearing the slot does not destroy the component, which is why it can be assigned again below.
  Keeper::instance = nullptr;
  EXPECT_FALSE(Keeper::instance);
  EXPECT_TRUE(!Keeper::instance);
  EXPECT_EQ(Keeper::instance, nullptr);
  Keeper::instance = &kept;
  EXPECT_EQ(Keeper::instance.Get(), &kept);
}

// Each call site says what it relies on: Required() is the instance, and stops the game at
// once when there is none; Maybe() is the instance or nullptr, for code that copes.
TEST(SingleInstanceAccess, RequiredIsTheInstanceAndAMissingOneStopsTheGame) {
  using Keeper = Single<KeepFirst>;
  Keeper::instance = nullptr;
  EXPECT_EQ(Keeper::instance.Maybe(), nullptr);
  EXPECT_DEBUG_DEATH((void)Keeper::instance.Required(), "Required.*Single.*instance this code relies on is missing");

  Runtime r;
  auto& kept = r.CreateGameObject("Kept").AddComponent<Keeper>();
  EXPECT_EQ(&Keeper::instance.Required(), &kept);
  EXPECT_EQ(Keeper::instance.Maybe(), &kept);
}

// The class-wide slots hold one game's components: a second game alive beside the first
// would reach the first one's managers through them. A scratch runtime, which only builds
// a level to see what it draws, is no game: it may live beside one, and leaves the count
// of games as it was.
TEST(SingleInstanceAccess, ASecondLiveRuntimeStopsTheGame) {
  Runtime first;
  EXPECT_DEBUG_DEATH(Runtime second, "one runtime at a time");
  { const Runtime scratch{Runtime::Scratch{}}; }
  const Runtime scratch{Runtime::Scratch{}};
  EXPECT_DEBUG_DEATH(Runtime second, "one runtime at a time");
}

/// Finds whatever `found` points at, counting the searches.
struct CountingFind {
  inline static Component* found = nullptr;
  inline static int searches = 0;
  template <class T>
  static T* Find() {
    ++searches;
    // The cast is unchecked, so a test must point this at a component that really is a T.
    return static_cast<T*>(found);
  }
};

// Makes no claim on creation, so its slot is filled only when a lookup succeeds.
class Looked : public Component {
 public:
  inline static SingleInstance<Looked, CountingFind> instance;
  explicit Looked(GameObject& owner) : Component(owner) {}
  ~Looked() override { instance.Release(*this); }
};

TEST(SingleInstanceLookup, AMissIsSearchedAgainAHitIsKeptUntilItsComponentGoes) {
  Runtime r;
  Looked::instance = nullptr;
  CountingFind::searches = 0;
  CountingFind::found = nullptr;
  EXPECT_EQ(Looked::instance.Resolve(), nullptr);
  EXPECT_EQ(Looked::instance.Resolve(), nullptr);
  // A miss is not remembered: two failed lookups cost two searches, and a component that appears
  // later can still be found.
  EXPECT_EQ(CountingFind::searches, 2);

  GameObject& object = r.CreateGameObject("Panel");
  auto& panel = object.AddComponent<Looked>();
  EXPECT_EQ(Looked::instance, nullptr);  // not registered at creation
  CountingFind::found = &panel;
  EXPECT_EQ(Looked::instance.Resolve(), &panel);
  EXPECT_EQ(Looked::instance.Resolve(), &panel);
  // Only the first of the two lookups searched; the second returned the kept pointer.
  EXPECT_EQ(CountingFind::searches, 3);

  r.Destroy(object);
  r.Frame(Seconds{1.0 / 60.0});
  // Cleared because it would now point at a destroyed component. The fourth search proves that the
  // release emptied the slot.
  CountingFind::found = nullptr;
  EXPECT_EQ(Looked::instance.Resolve(), nullptr);
  EXPECT_EQ(CountingFind::searches, 4);
}

// A panel is found, not registered: asking whether it is there must look for it, or a
// panel nobody had asked for yet would read as missing.
TEST(SingleInstanceLookup, MaybeAndRequiredLookThePanelUp) {
  Runtime r;
  Looked::instance = nullptr;
  CountingFind::searches = 0;
  CountingFind::found = nullptr;
  EXPECT_EQ(Looked::instance.Maybe(), nullptr);
  auto& panel = r.CreateGameObject("Panel").AddComponent<Looked>();
  CountingFind::found = &panel;
  EXPECT_EQ(&Looked::instance.Required(), &panel);
  EXPECT_EQ(Looked::instance.Maybe(), &panel);
  EXPECT_EQ(CountingFind::searches, 2);
  CountingFind::found = nullptr;
}


// A scratch runtime builds a level's objects on a worker while the game runs: an object
// that claimed a class-wide instance there would take the game's slot from another thread.
TEST(SingleInstanceDeathTest, AClaimInAScratchRuntimeAsserts) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are compiled out";
#else
  Single<KeepFirst>::instance = nullptr;
  EXPECT_DEATH(
      {
        Runtime scratch{Runtime::Scratch{}};
        scratch.CreateGameObject("Manager").AddComponent<Single<KeepFirst>>();
      },
      "scratch runtime");
#endif
}

}  // namespace
}  // namespace tandem::platform
