/*
 * Runs a long random playthrough of the levels and tallies what goes wrong. SoakRunner::Run builds
 * a new game for each visit, waits for its game scene, builds one level, then posts random inputs
 * between frames. While frames run, a Watch called after physics steps through the runtime's
 * fixed-step observer checks both characters and writes into the same Result that Run is filling.
 * Frames are counted across visits, so the frame budget ends the run, not the number of levels.
 */
#include "app/runners/SoakRunner.h"

#include <cmath>
#include <cstdio>

#include "app/GameContent.h"
#include "app/GameScenes.h"
#include "app/GameServices.h"
#include "app/runners/HeadlessRunner.h"
#include "app/runners/LevelSession.h"
#include "app/PanelShortcuts.h"
#include "characters/PlayerController.h"
#include "level/LevelController.h"
#include "levelfile/LevelDescription.h"
#include "level/Manager.h"
#include "platform/scene/GameObject.h"
#include "platform/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/headless/RecordingAnalyticsClient.h"

namespace tandem {
namespace {

/// Frames a fresh game may take to show its game scene; 10 s.
constexpr int kMaxStartFrames = 600;

using Button = InputScript::Button;
using Action = InputScript::Action;

/// Gives one random input, as a player pressing a button at that moment would.
void RandomInput(platform::Runtime& runtime, platform::Random& random) {
  // Picks 0 to 7 cover four buttons, two picks each: the half gives the button and an even pick
  // presses. Pick 5, for example, releases button 2. This relies on Button having values 0 to 3.
  const int pick = random.Range(0, 14);
  if (pick < 8) {
    const auto button = static_cast<Button>(pick / 2);
    const Action action = pick % 2 == 0 ? Action::Press : Action::Release;
    runtime.PostInput([button, action] { LevelSession::Press(button, action); });
  } else if (pick < 10) {
    runtime.PostInput([&runtime] { PanelShortcuts::Press(runtime, Shortcut::Restart); });
  } else if (pick < 11) {
    runtime.PostInput([&runtime] { PanelShortcuts::Press(runtime, Shortcut::Next); });
  } else if (pick < 12) {
    runtime.PostInput([&runtime] { PanelShortcuts::Press(runtime, Shortcut::Home); });
  } else {
    runtime.PostInput([&runtime] { PanelShortcuts::Confirm(runtime); });
  }
}

/// True when `p` is farther than SoakRunner::kOutsideSlack outside both the screen strip
/// a character may use and the box around the level's objects: the game kills a
/// character on leaving both, so one seen past the slack was missed.
bool Outside(const Manager& manager, platform::Vector2 p) {
  const LevelController* level = manager.levelController;
  // Without a level or a positive width there are no limits to compare with, so nothing counts as
  // outside.
  if (level == nullptr || manager.width <= 0.0f) return false;
  const float slack = SoakRunner::kOutsideSlack;
  const bool inStrip = std::abs(p.x) <= manager.width + LevelDescription::kSideMargin + slack &&
                       p.y >= level->boundsMin.y - slack && p.y <= level->boundsMax.y + slack;
  const bool inBox = p.x >= level->boundsMin.x - slack && p.x <= level->boundsMax.x + slack &&
                     p.y >= level->boundsMin.y - slack && p.y <= level->boundsMax.y + slack;
  // Both areas share the same vertical range, so too high or too low is outside at any x, while
  // sideways the more generous of the two decides.
  return !inStrip && !inBox;
}

class Watch {
 public:
  Watch(SoakRunner::Result& result, int level) : result_(result), level_(level) {}

  void Step(platform::Seconds now) {
    const Manager* live = Manager::instance.Maybe();
    if (live == nullptr) return;
    const Manager& manager = *live;
    ++result_.steps;
    int index = 0;
    for (const PlayerController* player : {manager.player1, manager.player2}) {
      // Counted before the null check, so the second character is still reported as 2 when the
      // first is missing.
      ++index;
      if (player == nullptr) continue;
      const auto p = player->transform().Position();
      const auto v = player->Velocity();
      // Must come before the Outside test: comparisons with NaN are false, so a NaN position would
      // otherwise count as outside. Inactive characters are checked here too.
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(v.x) || !std::isfinite(v.y)) {
        ++result_.nonFinite;
        Note(now, index, "position or velocity is not a finite number", p.x, p.y);
      } else if (player->gameObject().ActiveSelf() && Outside(manager, {p.x, p.y})) {
        ++result_.outside;
        Note(now, index, "is outside the level and alive", p.x, p.y);
      }
    }
  }

 private:
  void Note(platform::Seconds now, int player, const char* what, float x, float y) {
    // Only the text is capped; the caller has already raised its counter.
    if (result_.examples.size() >= SoakRunner::kMaxExamples) return;
    char text[160];
    std::snprintf(text, sizeof text, "level %d visit %d at %.2f s: character %d %s (%.3f, %.3f)", level_,
                  result_.visits, now.Value(), player, what, static_cast<double>(x), static_cast<double>(y));
    result_.examples.emplace_back(text);
  }

  SoakRunner::Result& result_;
  int level_;
};

}  // namespace

SoakRunner::Result SoakRunner::Run(const GameContent& content, const Options& options) {
  Result result;
  const int levels = static_cast<int>(content.levels.size());
  // Also keeps the modulo below from dividing by zero.
  if (levels == 0) return result;
  platform::Random random(options.seed);
  while (result.frames < options.frames) {
    // Levels count from 1 and wrap: with 3 levels, visits 0 to 3 play 1, 2, 3, 1.
    const int level = result.visits % levels + 1;
    // A fresh game per visit, so each level starts from the state a player would see.
    // Declared before the runtime: its objects use the services until it is gone.
    HeadlessServices headless;
    platform::Runtime runtime(options.seed + static_cast<std::uint64_t>(result.visits));
    GameScenes::Register(runtime, content, {headless.analytics, headless.remoteConfig, headless.videos});
    runtime.Scenes().LoadScene(0);
    LevelSession session(runtime);
    for (int frame = 0; frame < kMaxStartFrames && !session.ReadyToBuild(); ++frame) runtime.Frame(HeadlessRunner::kFrameTime);
    if (!session.ReadyToBuild()) {
      result.examples.push_back("level " + std::to_string(level) + ": the game scene did not come up");
      ++result.nonFinite;
      // Neither frames nor visits has advanced, so looping again would retry the same level with
      // the same seed.
      break;
    }
    session.BuildLevel(level);
    Watch watch(result, level);
    runtime.SetFixedStepObserver([&watch, &runtime] { watch.Step(runtime.Time().Now()); });
    // Start-up frames are not counted. With a budget of 20000, five visits get 3600 frames and a
    // sixth gets the remaining 2000.
    for (std::int64_t frame = 0; frame < kVisitFrames && result.frames < options.frames; ++frame, ++result.frames) {
      if (random.Value() < kInputChance) RandomInput(runtime, random);
      runtime.Frame(HeadlessRunner::kFrameTime);
    }
    // The observer refers to `watch`, which is destroyed before the runtime, so it is removed
    // first.
    runtime.SetFixedStepObserver(nullptr);
    runtime.NotifyQuit();
    ++result.visits;
  }
  return result;
}

std::string SoakRunner::Describe(const Result& result, const Options& options) {
  return "soak: " + std::to_string(result.frames) + " frames, " + std::to_string(result.visits) + " level visits, " +
         std::to_string(result.steps) + " physics steps, seed " + std::to_string(options.seed) + ": " +
         std::to_string(result.nonFinite) + " non-finite, " + std::to_string(result.outside) +
         " alive outside the level";
}

}  // namespace tandem
