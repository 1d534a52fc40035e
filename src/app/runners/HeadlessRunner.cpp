#include "app/runners/HeadlessRunner.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/DrawnBox.h"
#include "app/GameScenes.h"
#include "app/GameServices.h"
#include "app/runners/LevelDriver.h"
#include "app/scripts/Replays.h"
#include "app/scripts/ScriptPlayer.h"
#include "app/runners/WindowRunner.h"
#include "characters/PlayerController.h"
#include "level/DoorController.h"
#include "level/Manager.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/InputBindings.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Screen.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "app/OptionsApplier.h"
#include "progress/GameplayVariables.h"
#include "progress/PlayerOptions.h"
#include "screens/LoadingManager.h"

namespace tandem {
namespace {

/// Frames the game may take to show its game scene before the run is abandoned; 10 s.
constexpr int kMaxStartFrames = 600;

/// The assist speed a run starts at, percent: what its store holds.
int StartSpeed(platform::Runtime& runtime) {
  return PlayerOptions::Nearest(PlayerOptions::kAssistSpeeds,
                                runtime.Prefs().GetInt(GameplayVariables::assistSpeed, PlayerOptions{}.assistSpeed));
}

/// The columns; a run at another speed than the game's own says so first, as a comment.
void TraceHeader(std::ostream& out, int speed) {
  if (speed != PlayerOptions{}.assistSpeed) out << "# assist speed " << PlayerOptions::Percent(speed) << '\n';
  out << "time";
  for (int p = 1; p <= 2; ++p)
    for (const char* f : {"x", "y", "vx", "vy", "isGrounded", "isJumping", "playerHasControl"})
      out << ",p" << p << "_" << f;
  // After the state, what is drawn: how far across the picture is from the body (two in
  // one place are drawn apart), and the drawn box of an obstacle under the feet (empty
  // without one).
  for (int p = 1; p <= 2; ++p)
    for (const char* f : {"pictureDx", "ridesLeft", "ridesBottom", "ridesRight", "ridesTop"})
      out << ",p" << p << "_" << f;
  out << '\n';
}

void TraceRow(std::ostream& out, platform::Seconds t) {
  char text[64];
  out << HeadlessRunner::FormatSeconds(t);
  const Manager& manager = Manager::instance.Required();
  for (PlayerController* p : {manager.player1, manager.player2}) {
    const auto pos = p->transform().Position();
    const auto v = p->Velocity();
    std::snprintf(text, sizeof text, ",%.6f,%.6f,%.6f,%.6f", static_cast<double>(pos.x), static_cast<double>(pos.y),
                  static_cast<double>(v.x), static_cast<double>(v.y));
    out << text << ',' << p->IsGrounded() << ',' << p->IsJumping() << ',' << p->HasControl();
  }
  for (PlayerController* p : {Manager::instance.Required().player1, Manager::instance.Required().player2}) {
    const platform::SpriteRenderer* picture = p->CurrentSprite();
    const float dx = picture != nullptr ? picture->transform().Position().x - p->transform().Position().x : 0.0f;
    std::snprintf(text, sizeof text, ",%.3f", std::abs(dx) < 5e-4f ? 0.0 : static_cast<double>(dx));
    out << text;
    if (const auto box = DrawnBox::RiddenBy(*p)) {
      std::snprintf(text, sizeof text, ",%.3f,%.3f,%.3f,%.3f", static_cast<double>(box->left),
                    static_cast<double>(box->bottom), static_cast<double>(box->right), static_cast<double>(box->top));
      out << text;
    } else {
      out << ",,,,";
    }
  }
  out << '\n';
}

/// The game from its loading scene, on `prefs` (null: the runtime's fresh in-memory store),
/// with `headless`'s services, its analytics replaced by `analytics` unless that is null and
/// its videos by `videos`. A replay starts where its run started: its preferences and
/// screen, and the sound-making step of the recorded load. Nobody draws its frames.
void StartGame(platform::Runtime& runtime, const GameContent& content, HeadlessServices& headless,
               platform::AnalyticsClient* analytics, std::unique_ptr<platform::PreferenceStore> prefs,
               std::optional<int> speed, platform::RewardedVideoProvider* videos = nullptr,
               const InputScript* replay = nullptr) {
  runtime.DrawFrames(false);
  if (prefs) runtime.SetPreferenceStore(std::move(prefs));
  OptionsApplier::Preset(runtime.Prefs(), speed, std::nullopt);
  GameScenes::Register(runtime, content,
                       {analytics != nullptr ? *analytics : headless.analytics, headless.remoteConfig,
                        videos != nullptr ? *videos : headless.videos});
  if (replay != nullptr) {
    ReplayStart::ApplyPrefs(*replay, runtime.Prefs());
    runtime.Display().SetSize(replay->ReplayOf()->width, replay->ReplayOf()->height);
    // Headless there are no sounds to make, but the step took a frame of the loading.
    if (replay->ReplayOf()->sounds) runtime.Scenes().AddPreparation(LoadingManager::kGameScene, [] {});
  }
  runtime.Scenes().LoadScene(0);
}

}  // namespace

std::string HeadlessRunner::FormatSeconds(platform::Seconds t) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", t.Value());
  return text;
}

std::string HeadlessRunner::Describe(const Result& result, int level) {
  const char* what = result.outcome == LevelSession::Outcome::Won    ? "won"
                     : result.outcome == LevelSession::Outcome::Lost ? "lost"
                                                                     : "timeout";
  return std::string("result: ") + what + " level " + std::to_string(level) + " at " + FormatSeconds(result.at) + " s";
}

HeadlessRunner::Result HeadlessRunner::Run(const GameContent& content, Options options) {
  // Declared before the runtime: its objects use the services until it is gone.
  HeadlessServices headless;
  platform::Runtime runtime(options.seed);
  StartGame(runtime, content, headless, options.analytics, std::move(options.prefs),
            options.speed ? options.speed : options.script ? options.script->AssistSpeed() : std::nullopt);

  LevelDriver level(runtime, options.log);
  for (int frame = 0; frame < kMaxStartFrames && !level.ReadyToBuild(true); ++frame) runtime.Frame(kFrameTime);
  assert(level.ReadyToBuild(true) && "the game scene did not come up");

  level.Build(options.level, std::move(options.script));
  const LevelSession& session = level.Session();
  if (options.trace != nullptr) TraceHeader(*options.trace, StartSpeed(runtime));
  if (options.trace != nullptr || options.onStep) {
    std::ostream* trace = options.trace;
    const auto& onStep = options.onStep;
    runtime.SetFixedStepObserver([trace, &onStep, &session] {
      if (trace != nullptr) TraceRow(*trace, session.Elapsed());
      if (onStep) onStep(session.Elapsed());
    });
  }

  Result result;
  while (session.Elapsed() + platform::kTimeEpsilon < options.limit) {
    level.BeforeFrame();
    runtime.Frame(kFrameTime);
    for (const auto& note : level.AfterFrame())
      if (options.onNote) options.onNote(note);
    if (session.CurrentOutcome() != LevelSession::Outcome::Playing) {
      result.outcome = session.CurrentOutcome();
      result.at = session.OutcomeAt();
      break;
    }
    if (const Manager& manager = Manager::instance.Required(); options.endWhenDecided && manager.OutcomeDecided()) {
      result.outcome = manager.door->doorActivated ? LevelSession::Outcome::Won : LevelSession::Outcome::Lost;
      result.at = session.Elapsed();
      break;
    }
  }
  if (result.outcome == LevelSession::Outcome::Playing) result.at = session.Elapsed();
  runtime.SetFixedStepObserver(nullptr);
  runtime.NotifyQuit();
  runtime.Prefs().Checkpoint();
  result.unsaved = runtime.Prefs().SaveBeforeQuit();
  return result;
}

HeadlessRunner::GameResult HeadlessRunner::RunGame(const GameContent& content, GameOptions options) {
  // Declared before the runtime: its objects use the services until it is gone.
  HeadlessServices headless;
  const std::optional<InputScript::Replay> replay = options.script.ReplayOf();
  // A replay plays a player's run, with the sponsor breaks the player had.
  std::optional<platform::SponsorBreakProvider> breaks;
  if (replay) breaks.emplace(ReplayStart::BreakSettings(*replay));
  platform::InputBindings bindings;
  platform::Runtime runtime(replay ? replay->seed : options.seed);
  StartGame(runtime, content, headless, options.analytics, std::move(options.prefs),
            options.speed ? options.speed : options.script.AssistSpeed(), breaks ? &*breaks : nullptr,
            replay ? &options.script : nullptr);
  // Keys, controller buttons and hovering do what they do in the window.
  std::optional<WindowControls> controls;
  if (replay || options.script.UsesControls()) controls.emplace(runtime, bindings);
  FrameTrack frames(options.script.Frames(), kFrameTime);
  LevelDriver recordedLevel(runtime, nullptr);

  GameResult result;
  const platform::Seconds limit = options.limit.value_or(options.script.GameLimit());
  {
    ScriptPlayer player(runtime, std::move(options.script), options.log);
    player.SetVideos(breaks ? nullptr : &headless.videos);
    if (controls) player.SetBindings(&bindings);
    if (options.trace != nullptr) {
      TraceHeader(*options.trace, StartSpeed(runtime));
      std::ostream& trace = *options.trace;
      runtime.SetFixedStepObserver([&trace, &player] {
        const Manager* manager = Manager::instance.Maybe();
        if (manager != nullptr && manager->BuiltLevel() > 0) TraceRow(trace, player.Elapsed());
      });
    }
    while (!(player.Done() && frames.Done()) && !player.Failed()) {
      if (player.Elapsed() + platform::kTimeEpsilon >= limit) {
        result.failure = "the time limit of " + FormatSeconds(limit) + " s ran out";
        break;
      }
      const platform::Seconds frame = frames.Next();
      player.BeforeFrame(runtime.Time().Now() + frame);
      runtime.Frame(frame);
      player.AfterFrame();
      // What the window did after this frame of the recorded run.
      if (controls) controls->AfterFrame();
      if (replay && replay->level && !recordedLevel.Built() && recordedLevel.ReadyToBuild(false))
        recordedLevel.Build(*replay->level, {});
    }
    runtime.SetFixedStepObserver(nullptr);
    if (player.Failed()) result.failure = player.Failure();
    result.passed = result.failure.empty();
    result.at = player.Elapsed();
  }
  if (options.atEnd) options.atEnd(runtime);
  runtime.NotifyQuit();
  runtime.Prefs().Checkpoint();
  result.unsaved = runtime.Prefs().SaveBeforeQuit();
  return result;
}

}  // namespace tandem
