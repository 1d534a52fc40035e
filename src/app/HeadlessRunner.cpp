/*
 * Runs the game with nothing drawn, either one level under an input script or a whole game under a
 * game script, and reports how it ended. Both runs share StartGame, then step the runtime by
 * kFrameTime until there is a result or the time limit is reached. In each pass, input due by the
 * end of the coming frame is posted first, then the frame runs, then its effects are read. Tracing
 * hooks into the physics step through an observer that borrows locals, so it is removed before
 * they go. Both end by notifying quit, checkpointing the preferences and then saving them, and the
 * answer of that save goes into the result.
 */
#include "app/HeadlessRunner.h"

#include <cassert>
#include <cstdio>
#include <ostream>

#include "app/GameScenes.h"
#include "app/GameServices.h"
#include "app/ScriptPlayer.h"
#include "characters/PlayerController.h"
#include "level/Manager.h"
#include "platform/PreferenceStore.h"
#include "platform/Rigidbody2D.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"

namespace tandem {
namespace {

/// Frames the game may take to show its game scene before the run is abandoned; 10 s.
constexpr int kMaxStartFrames = 600;

// Writes 15 columns: the time, then seven for each of the two characters. Their order must match
// what TraceRow prints.
void TraceHeader(std::ostream& out) {
  out << "time";
  for (int p = 1; p <= 2; ++p)
    for (const char* f : {"x", "y", "vx", "vy", "isGrounded", "isJumping", "playerHasControl"})
      out << ",p" << p << "_" << f;
  out << '\n';
}

// Reads both characters through Manager::instance without a null check, so it may be called only
// while a level is built. The three flags come out as 0 or 1.
void TraceRow(std::ostream& out, platform::Seconds t) {
  char text[64];
  out << HeadlessRunner::FormatSeconds(t);
  for (PlayerController* p : {Manager::instance->player1, Manager::instance->player2}) {
    const auto pos = p->transform().Position();
    const auto v = p->Velocity();
    std::snprintf(text, sizeof text, ",%.6f,%.6f,%.6f,%.6f", static_cast<double>(pos.x), static_cast<double>(pos.y),
                  static_cast<double>(v.x), static_cast<double>(v.y));
    out << text << ',' << p->IsGrounded() << ',' << p->IsJumping() << ',' << p->HasControl();
  }
  out << '\n';
}

/// The game from its loading scene, on `prefs` (null: the runtime's fresh in-memory store),
/// with `headless`'s services, its analytics replaced by `analytics` unless that is null.
/// Nobody draws its frames.
void StartGame(platform::Runtime& runtime, const GameContent& content, HeadlessServices& headless,
               platform::AnalyticsClient* analytics, std::unique_ptr<platform::PreferenceStore> prefs) {
  runtime.DrawFrames(false);
  // The store is swapped in before the loading scene is loaded, so what that scene creates finds
  // the given preferences rather than the fresh ones.
  if (prefs) runtime.SetPreferenceStore(std::move(prefs));
  GameScenes::Register(runtime, content,
                       {analytics != nullptr ? *analytics : headless.analytics, headless.remoteConfig, headless.videos});
  runtime.Scenes().LoadScene(0);
}

}  // namespace

// Rounds to two decimals: 100 frames of 1/60 s give "1.67".
std::string HeadlessRunner::FormatSeconds(platform::Seconds t) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", t.Value());
  return text;
}

// An outcome that is neither Won nor Lost reads as "timeout". A win of level 3 at 12.5 s gives
// "result: won level 3 at 12.50 s".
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
  StartGame(runtime, content, headless, options.analytics, std::move(options.prefs));

  LevelSession session(runtime);
  // The level can be built only once the game scene is up, so frames run without input until the
  // session says it is ready.
  for (int frame = 0; frame < kMaxStartFrames && !session.ReadyToBuild(); ++frame) runtime.Frame(kFrameTime);
  assert(session.ReadyToBuild() && "the game scene did not come up");

  session.BuildLevel(options.level);
  if (options.script) session.SetScript(std::move(*options.script));
  if (options.log != nullptr) *options.log << "0.00 s: level " << options.level << " built\n";
  if (options.trace != nullptr) TraceHeader(*options.trace);
  if (options.trace != nullptr || options.onStep) {
    std::ostream* trace = options.trace;
    const auto& onStep = options.onStep;
    // The observer holds references to `session` and `options`, and is set after BuildLevel so
    // that TraceRow has characters to read.
    runtime.SetFixedStepObserver([trace, &onStep, &session] {
      if (trace != nullptr) TraceRow(*trace, session.Elapsed());
      if (onStep) onStep(session.Elapsed());
    });
  }

  Result result;
  // The epsilon absorbs rounding in the summed frame times. With a limit of 1 s, 60 frames may add
  // up to slightly under 1, which would otherwise let a 61st frame run.
  while (session.Elapsed() + platform::kTimeEpsilon < options.limit) {
    // The time passed is the one at the end of the coming frame, so an event due within that frame
    // is posted before it runs.
    session.PostDueEvents(runtime.Time().Now() + kFrameTime);
    runtime.Frame(kFrameTime);
    const auto notes = session.Poll();
    for (const auto& note : notes) {
      if (options.log != nullptr) *options.log << FormatSeconds(note.at) << " s: " << note.text << '\n';
      if (options.onNote) options.onNote(note);
    }
    if (options.log != nullptr && !notes.empty()) {
      // A line out is a promise that what it reports is saved: it must not wait in a buffer.
      options.log->flush();
    }
    // Checked after the notes are written, so the events of the deciding frame still reach the log
    // and onNote.
    if (session.CurrentOutcome() != LevelSession::Outcome::Playing) {
      result.outcome = session.CurrentOutcome();
      result.at = session.OutcomeAt();
      break;
    }
  }
  // Still Playing means that the loop ended on the limit, so the time reached is reported instead
  // of an outcome's time.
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
  platform::Runtime runtime(options.seed);
  StartGame(runtime, content, headless, options.analytics, std::move(options.prefs));

  GameResult result;
  // Must be read before the script is moved into the player below. A limit in the options takes
  // precedence over the script's own.
  const platform::Seconds limit = options.limit.value_or(options.script.GameLimit());
  {
    ScriptPlayer player(runtime, std::move(options.script), options.log);
    player.SetVideos(&headless.videos);
    if (options.trace != nullptr) {
      TraceHeader(*options.trace);
      std::ostream& trace = *options.trace;
      runtime.SetFixedStepObserver([&trace, &player] {
        // Here the observer is set before any level exists and stays through scene changes, so it
        // checks for a manager and a built level before TraceRow uses them.
        if (Manager::instance != nullptr && Manager::instance->BuiltLevel() > 0) TraceRow(trace, player.Elapsed());
      });
    }
    while (!player.Done() && !player.Failed()) {
      if (player.Elapsed() + platform::kTimeEpsilon >= limit) {
        result.failure = "the time limit of " + FormatSeconds(limit) + " s ran out";
        break;
      }
      player.BeforeFrame(runtime.Time().Now() + kFrameTime);
      runtime.Frame(kFrameTime);
      player.AfterFrame();
    }
    runtime.SetFixedStepObserver(nullptr);
    // A run passes only if neither the time limit nor the player left a failure text. The result
    // is filled inside this block because the player is destroyed at its end, before atEnd and the
    // quit steps.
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
