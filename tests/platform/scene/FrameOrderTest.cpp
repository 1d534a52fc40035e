/*
 * Pins the order in which one frame runs physics, input, component hooks, routines, delayed calls
 * and tweens. A Recorder component and a few callbacks write into one shared journal, which is
 * compared whole at the end, so an extra, missing or swapped entry fails. Shorter tests beside it
 * cover which addresses Application opens, the random range, and component lookup through
 * children.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Application.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Runtime.h"
#include "platform/tweens/Tweens.h"

namespace tandem::platform {
namespace {

constexpr Seconds kFrame{1.0 / 60.0};

/// Writes every hook it receives, and what it schedules, into one journal.
class Recorder : public Component {
 public:
  // The name registered here is what Invoke looks up later, so it must match the string the test
  // passes. The journal is held by reference and must outlive the component.
  Recorder(GameObject& owner, std::vector<std::string>& journal) : Component(owner), journal_(journal) {
    RegisterOperation("Scheduled", [this] { journal_.push_back("scheduled call"); });
  }
  void OnFixedStep() override { journal_.push_back("fixed step"); }
  void OnFrame() override { journal_.push_back("frame step"); }
  void OnTriggerBegin(Collider2D&) override { journal_.push_back("trigger begin"); }
  ~Recorder() override { journal_.push_back("destroyed"); }

  // Even a wait of zero seconds suspends the routine: the entry is written during the next frame,
  // after the frame step, and not inside StartRoutine.
  Routine Sequence() {
    const WaitSeconds wait{Seconds{0.0}};
    co_await wait;
    journal_.push_back("timed sequence");
  }

 private:
  std::vector<std::string>& journal_;
};

TEST(FrameOrder, OneFrameRunsItsPartsInTheDocumentedOrder) {
  // Declared ahead of the runtime so that it is destroyed after it, since the Recorder writes here
  // even from its destructor.
  std::vector<std::string> journal;
  Runtime runtime;
  // A falling body whose trigger meets a static trigger in the first physics step.
  auto& faller = runtime.CreateGameObject("faller");
  faller.AddComponent<Rigidbody2D>();
  faller.AddComponent<BoxCollider2D>().SetTrigger(true);
  auto& recorder = faller.AddComponent<Recorder>(journal);
  runtime.CreateGameObject("zone").AddComponent<BoxCollider2D>().SetTrigger(true);
  auto& tweened = runtime.CreateGameObject("tweened");

  runtime.Frame(kFrame);  // t = 1/60: first frames, no physics step yet
  // Drops whatever the first frame logged, so the journal covers only the two frames that follow.
  journal.clear();
  recorder.StartRoutine(recorder.Sequence());
  recorder.Invoke("Scheduled", Seconds{0.0});
  // The tween lasts exactly as long as the next frame, so it completes within it.
  runtime.Tween().Move(tweened, {1.0f, 0.0f, 0.0f}, Seconds{0.1}).OnComplete([&] { journal.push_back("tween"); });
  runtime.PostInput([&] { journal.push_back("input"); });
  runtime.Frame(Seconds{0.1});  // long frame: five physics steps, the tween completes
  // The Destroy call only marks the object. Input posted afterwards still runs, while the recorder
  // gets no further hook before its destructor writes the last entry.
  runtime.Destroy(faller);
  runtime.PostInput([&] { journal.push_back("end of next frame's input"); });
  runtime.Frame(kFrame);

  const std::vector<std::string> expected{
      "fixed step", "trigger begin",                          // step 1 and its contact
      "fixed step", "fixed step", "fixed step", "fixed step",  // steps 2 to 5
      "input",      "frame step", "timed sequence", "scheduled call", "tween",
      // Marked destroyed between frames: no more hooks, removed at the end of the frame.
      "end of next frame's input", "destroyed"};
  EXPECT_EQ(journal, expected);
}

TEST(Application, OnlyStoreAndWebAddressesAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  };
  // No restriction is set, so the wider set of schemes applies, and no handler is needed for
  // OpenUrl to report success.
  Application app;
  for (const Case c : {Case{"market://details?id=com.tandem.game", true}, Case{"https://example.org/a?b=c", true},
                       Case{"http://example.org", true}, Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                       Case{"https://", false}, Case{"https://a b", false}, Case{"https://a\nrm -rf /", false},
                       Case{"xdg-open; rm -rf /", false}, Case{"", false}}) {
    EXPECT_EQ(app.OpenUrl(c.url), c.opened) << c.url;
  }
  // Three of the ten addresses are accepted; the refused ones must leave no trace in the record.
  EXPECT_EQ(app.OpenedUrls().size(), 3u);
}

TEST(Random, RangeIsHalfOpenUniformAndRepeatsForASeed) {
  Random a(42), b(42);
  std::vector<int> counts(3, 0);
  for (int i = 0; i < 3000; ++i) {
    const int v = a.Range(0, 3);
    // These checks stop the test before a value outside 0 to 2 could index past the end of counts.
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    ++counts[static_cast<std::size_t>(v)];
    EXPECT_EQ(v, b.Range(0, 3));
  }
  // 3000 draws over three values give about 1000 each. The standard deviation is about 26, so 120
  // leaves ample room, and the fixed seed makes the outcome repeatable.
  for (const int n : counts) EXPECT_NEAR(n, 1000, 120);
  EXPECT_EQ(a.Range(5, 5), 5);  // an empty range yields its start
  EXPECT_EQ(a.Range(-2, -1), -2);
}

TEST(GameObject, ComponentsAreFoundOnTheObjectOrAmongItsChildren) {
  Runtime runtime;
  auto& root = runtime.CreateGameObject("root");
  auto& child = runtime.CreateGameObject("child", &root);
  auto& grandchild = runtime.CreateGameObject("grandchild", &child);
  auto& body = grandchild.AddComponent<Rigidbody2D>();
  EXPECT_EQ(root.GetComponent<Rigidbody2D>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Rigidbody2D>(), &body);
  // The grandchild's own flag stays on; it is inactive through its parent. The default search
  // skips it, and passing true includes it.
  child.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Rigidbody2D>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Rigidbody2D>(true), &body);
}

}  // namespace
}  // namespace tandem::platform
