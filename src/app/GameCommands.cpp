/*
 * Carries out the mode chosen on the command line and returns the exit code. The modes that play
 * levels first fill a GameContent through LoadContent or PrepareLevelRun, then hand their options
 * to HeadlessRunner, ParallelRuns, ShortcutSearch or WindowRunner. Preparation gives 1 when the
 * levels cannot be loaded, 2 when the request cannot be met, and 0 to let the run start. Objects
 * the options merely point to, such as trace files and analytics clients, are held by the calling
 * function until the run is over.
 */
#include "app/GameCommands.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <future>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "app/AssetPaths.h"
#include "app/CommandLine.h"
#include "app/ContentLoader.h"
#include "app/runners/HeadlessRunner.h"
#include "app/LevelNumbers.h"
#include "app/runners/ParallelRuns.h"
#include "app/tools/ProvingNotes.h"
#include "app/scripts/Replays.h"
#include "app/scripts/ScriptJitter.h"
#include "app/tools/ShortcutSearch.h"
#include "app/tools/SolutionLayerWriter.h"
#include "app/tools/TimelineChart.h"
#include "app/tools/TimelineRecorder.h"
#include "app/LocalAnalyticsChoice.h"
#include "app/runners/WindowRunner.h"
#include "characters/PlayerController.h"
#include "levelfile/KindTable.h"
#include "levelfile/LevelCheck.h"
#include "level/LevelController.h"
#include "level/Manager.h"
#include "platform/storage/FileRule.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/PrintableText.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "platform/scene/Transform.h"
#include "platform/Worker.h"

namespace tandem {
namespace {

std::filesystem::path LevelsFolder(const CommandLine& cl) {
  return cl.levelsDir ? std::filesystem::path(*cl.levelsDir) : AssetPaths::Levels();
}

std::filesystem::path SolutionsFolder(const CommandLine& cl) {
  return cl.solutionsDir ? std::filesystem::path(*cl.solutionsDir) : AssetPaths::Solutions();
}

/// Loads levels (all, or only level `only`), backgrounds and sounds; on level problems
/// prints them and returns false.
bool LoadContent(const CommandLine& cl, GameContent& content, std::ostream& err,
                 std::optional<int> only = std::nullopt) {
  std::vector<std::string> problems;
  const bool ok = ContentLoader::Load(LevelsFolder(cl), content, problems, only);
  // Printed on success too, because the loader also reports files it merely passed over.
  for (const auto& line : problems) err << line << '\n';
  return ok;
}

/// The replay --replay names, which must be one; 0, or the exit code after saying why.
int LoadReplay(const CommandLine& cl, const GameContent& content, std::optional<InputScript>& script,
               std::ostream& err) {
  const std::filesystem::path path(*cl.replay);
  std::string text, error;
  // The script stays empty when either reading or parsing fails, and `error` then has the reason,
  // so the one test below covers both.
  if (ReplayFiles::Read(path, text, error)) script = InputScript::Parse(text, path.string(), error, path.parent_path());
  if (!script) {
    err << "tandem: " << error << '\n';
    return 2;
  }
  const auto& replay = script->ReplayOf();
  if (!replay) {
    err << "tandem: " << *cl.replay << " is not a replay (it has no \"replay\" lines); play a script with --script\n";
    return 2;
  }
  // A note about the version is only a warning; the replay is still played.
  if (const std::string note = ReplayStart::VersionNote(*replay, *cl.replay, TANDEM_VERSION); !note.empty())
    err << "tandem: " << note << '\n';
  // A replay carries its own level, so that one is checked here, not the one of --level. A replay
  // that names no level skips the check.
  if (replay->level && !LevelNumbers::Has(content, *replay->level)) {
    err << "tandem: " << *cl.replay << " was recorded in level " << *replay->level << ", which is not here ("
        << LevelNumbers::Describe(LevelNumbers::Of(content)) << ")\n";
    return 2;
  }
  return 0;
}

/// What a headless or windowed run of a level needs before it starts: the content, the
/// asked-for level checked against it, and the input script. 0, or the exit code.
int PrepareLevelRun(const CommandLine& cl, GameContent& content, std::optional<InputScript>& script,
                    std::ostream& err) {
  // A run of one level reads only its file; a window goes on to the next levels.
  const bool oneLevel = cl.level && cl.mode != CommandLine::Mode::Play && !cl.replay;
  if (!LoadContent(cl, content, err, oneLevel ? cl.level : std::nullopt)) return 1;
  if (cl.replay) return LoadReplay(cl, content, script, err);
  if (cl.level && !LevelNumbers::Has(content, *cl.level)) {
    // The numbers come from the folder, not from the content, which may have been loaded for the
    // one missing level and hold no others.
    err << "tandem: there is no level " << *cl.level << " ("
        << LevelNumbers::Describe(ContentLoader::LevelNumbersIn(LevelsFolder(cl))) << ")\n";
    return 2;
  }
  if (cl.script) {
    std::string error;
    script = InputScript::Load(*cl.script, error);
    if (!script) {
      err << "tandem: " << error << '\n';
      return 2;
    }
    if (cl.level && !script->IsLevelScript()) {
      err << "tandem: " << platform::Printable(*cl.script)
          << " presses screen buttons or waits, so it drives the whole game: run it without --level\n";
      return 2;
    }
  }
  return 0;
}

/// The map file of level `level` in the levels folder; PrepareLevelRun found it there.
std::filesystem::path LevelFile(const CommandLine& cl, int level) {
  const auto files = ContentLoader::LevelFiles(LevelsFolder(cl));
  // Found by number, not by position: with a gap in the numbering level 5 can be the fourth file.
  const auto file = std::find_if(files.begin(), files.end(), [level](const std::filesystem::path& f) {
    return LevelNumbers::FromFileName(f.filename().string()) == level;
  });
  assert(file != files.end() && "PrepareLevelRun found the level");
  return *file;
}

/// The jitter of one verification run: fixed, so every verification moves the inputs alike.
std::uint64_t JitterSeed(std::uint64_t seed, int level, int run) {
  // Unsigned arithmetic wraps around without harm. Level 2, run 3 adds 200009 to the seed's part,
  // so under one seed the first 100003 runs of each level share no value with those of another
  // level.
  return seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(level) * 100003u + static_cast<std::uint64_t>(run);
}

/// The solution script of level `level`: level-05.txt in the solutions folder.
std::filesystem::path ShippedSolution(const CommandLine& cl, int level) {
  char name[32];
  // The 2 is a minimum width: level 120 gives level-120.txt.
  std::snprintf(name, sizeof name, "level-%02d.txt", level);
  return SolutionsFolder(cl) / name;
}

/// The level's content and the script a designer tool plays: --script, else the shipped
/// solution. 0, or the exit code after saying why.
int PrepareToolRun(const CommandLine& cl, GameContent& content, std::optional<InputScript>& script,
                   std::ostream& err) {
  // Working on a copy lets the shipped solution take the place of --script, so PrepareLevelRun
  // makes the same checks for both.
  CommandLine withScript = cl;
  if (!withScript.script) {
    // Precondition: cl.level is set, as it is read here without a test.
    const auto shipped = ShippedSolution(cl, *cl.level);
    if (!std::filesystem::exists(shipped)) {
      err << "tandem: level " << *cl.level << " has no solution " << shipped.string() << "; give one with --script\n";
      return 2;
    }
    withScript.script = shipped.string();
  }
  return PrepareLevelRun(withScript, content, script, err);
}

/// Samples both characters after each step and turns deaths and the door into marks.
void RecordInto(SolutionTrace& trace, HeadlessRunner::Options& options) {
  // Both callbacks hold a reference to `trace`, which must therefore outlive the run these options
  // go into.
  options.onStep = [&trace](platform::Seconds at) {
    SolutionTrace::Sample sample;
    sample.time = at.Value();
    // The players are fetched anew at each step, so no pointer from before a rebuild of the level
    // is used.
    const Manager& manager = Manager::instance.Required();
    const PlayerController* players[2] = {manager.player1, manager.player2};
    for (int i = 0; i < 2; ++i) {
      const auto p = players[i]->transform().Position();
      sample.at[i] = {p.x, p.y};
      sample.alive[i] = players[i]->gameObject().ActiveSelf();
    }
    trace.samples.push_back(sample);
  };
  options.onNote = [&trace](const LevelSession::Note& note) {
    // A note that comes before the first step finds no sample, and a default one takes its place.
    const SolutionTrace::Sample last = trace.samples.empty() ? SolutionTrace::Sample{} : trace.samples.back();
    for (int i = 0; i < 2; ++i) {
      // Notes are recognised by their exact text, so this wording and "door opened" below must
      // match what the session writes. The index counts from 0, the text from 1.
      if (note.text != "character " + std::to_string(i + 1) + " died") continue;
      // Where it was last seen alive: the step that killed it already took it away.
      platform::Vector2 at = last.at[i];
      // Searching backwards finds the place of the latest death when a character dies more than
      // once. If it was never seen alive, `at` stays at the last sample's position.
      for (auto it = trace.samples.rbegin(); it != trace.samples.rend(); ++it) {
        if (it->alive[i]) {
          at = it->at[i];
          break;
        }
      }
      trace.marks.push_back({SolutionTrace::MarkKind::Death, note.at.Value(), at, "character " + std::to_string(i + 1)});
    }
    if (note.text == "door opened") {
      // The win mark goes halfway between the characters: with one at x 4 and the other at x 6 it
      // is put at 5.
      const platform::Vector2 middle{(last.at[0].x + last.at[1].x) / 2.0f, (last.at[0].y + last.at[1].y) / 2.0f};
      trace.marks.push_back({SolutionTrace::MarkKind::Win, note.at.Value(), middle, "both"});
    }
  };
}

/// An output file a command writes, opened by the file rule.
using OutputFile = std::unique_ptr<platform::FileRule::Output>;

/// Opens `path` to be written; null, with a message, when it cannot be.
OutputFile OpenOutput(const std::string& path, platform::FileKind kind, std::ostream& err) {
  auto opened = platform::FileRule::Write(path, kind, platform::FileRule::WriteMode::Replace);
  if (!opened.file) err << "tandem: " << opened.problem.message << '\n';
  // The move has to be written out: a member of a local object is not moved on return by itself,
  // and a unique_ptr cannot be copied.
  return std::move(opened.file);
}

/// Opens the --trace file, if asked for; false (with a message) when it cannot be written.
bool OpenTrace(const CommandLine& cl, OutputFile& file, std::ostream*& trace, std::ostream& err) {
  // Having no --trace counts as success and leaves `trace` as it was, so a null stream alone does
  // not mean a failure.
  if (!cl.trace) return true;
  file = OpenOutput(*cl.trace, platform::FileKind::Trace, err);
  trace = file.get();
  return file != nullptr;
}

/// The store a run plays with: the file --prefs names, else a fresh one in memory. `file`
/// gets the path when the store is the file's own, not a stand-in for a file not ours.
std::unique_ptr<platform::PreferenceStore> OpenPrefs(const CommandLine& cl, std::optional<std::filesystem::path>& file,
                                                     std::ostream& err) {
  if (!cl.prefs) return nullptr;
  auto opened = platform::SqlitePreferenceStore::Open(*cl.prefs);
  if (opened.message) err << "tandem: " << *opened.message << '\n';
  // HeadlessAnalytics gets this path, so it stays empty when the store in use does not keep its
  // data in the named file.
  if (opened.persistent) file = *cl.prefs;
  return std::move(opened.store);
}

/// The analytics of a headless run: beside the preference file when --prefs names one of
/// ours, none with --no-analytics; null (recorded in memory by the run) otherwise. Written
/// by the run's own thread.
std::unique_ptr<platform::LocalAnalyticsClient> HeadlessAnalytics(const CommandLine& cl,
                                                                  const platform::PreferenceStore* prefs,
                                                                  const std::optional<std::filesystem::path>& file,
                                                                  std::ostream& err) {
  // With --no-analytics this goes on even without --prefs, so that Make is told of the choice; a
  // null client would leave the run recording in memory.
  if (!cl.prefs && cl.analytics) return nullptr;
  // An empty store takes the place of a missing one, since a null pointer cannot be dereferenced
  // for the call below.
  const platform::MemoryPreferenceStore none;
  // The callback keeps a reference to `err`, so that stream must outlive the client.
  return LocalAnalyticsChoice::Make(cl.analytics, prefs != nullptr ? *prefs : none, file,
                                    platform::LocalAnalyticsClient::Writer::Caller,
                                    [&err](const std::string& problem) { err << "warning: " << problem << '\n'; });
}

/// What a level run and a whole-game run take alike from the command line: seed, log, store,
/// analytics and the --trace file (left null, with a message, when it cannot be written).
/// Returns the analytics client, which must outlive the run.
template <class RunOptions>
auto ShareRunOptions(const CommandLine& cl, RunOptions& options, OutputFile& trace, std::ostream& out,
                     std::ostream& err) {
  options.seed = cl.seed;
  options.speed = cl.speed;
  options.log = &out;
  std::optional<std::filesystem::path> prefsFile;
  // The store is opened before the analytics are made, because they need both its preferences and
  // the path that OpenPrefs fills in.
  options.prefs = OpenPrefs(cl, prefsFile, err);
  auto analytics = HeadlessAnalytics(cl, options.prefs.get(), prefsFile, err);
  options.analytics = analytics.get();
  // The result is left unused: callers recognise a failure by cl.trace being set while
  // options.trace is still null.
  OpenTrace(cl, trace, options.trace, err);
  return analytics;
}

/// A run that ends with progress written but not saved says so, and fails.
int SavedOrNot(const std::optional<std::string>& unsaved, int status, std::ostream& err) {
  if (!unsaved) return status;
  err << "tandem: progress not saved: " << *unsaved << '\n';
  // A status that already tells of a failure is kept; a 0 becomes 1.
  return status != 0 ? status : 1;
}

/// A headless run of the whole game from its first frame, driven by a whole-game script.
int HeadlessGame(const CommandLine& cl, GameContent& content, InputScript script, std::ostream& out,
                 std::ostream& err) {
  HeadlessRunner::GameOptions options;
  options.script = std::move(script);
  // Without --seconds the limit stays as GameOptions sets it, and the command line's default of 60
  // is not applied.
  if (cl.secondsGiven) options.limit = platform::Seconds{cl.seconds};
  OutputFile trace;
  const auto analytics = ShareRunOptions(cl, options, trace, out, err);
  // A trace that cannot be written ends the command here, before any time is spent on playing.
  if (cl.trace && options.trace == nullptr) return 2;
  const auto result = HeadlessRunner::RunGame(content, std::move(options));
  if (!result.passed) {
    err << "tandem: " << result.failure << '\n';
    // Unsaved progress is reported after a failed run as well, and the status stays 1.
    return SavedOrNot(result.unsaved, 1, err);
  }
  out << HeadlessRunner::FormatSeconds(result.at) << " s: script done\n";
  return SavedOrNot(result.unsaved, 0, err);
}

}  // namespace

int GameCommands::Run(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  // Without a default label a compiler can warn about a mode that has no case; the return after
  // the switch covers a value outside the enum.
  switch (cl.mode) {
    case CommandLine::Mode::Version:
      out << "tandem " << TANDEM_VERSION << '\n';
      return 0;
    case CommandLine::Mode::Help:
      out << CommandLine::Usage();
      return 0;
    case CommandLine::Mode::KindTables:
      out << KindTable::All();
      return 0;
    case CommandLine::Mode::CheckLevels:
      return CheckLevels(cl, out);
    case CommandLine::Mode::Headless:
      return Headless(cl, out, err);
    case CommandLine::Mode::VerifySolutions:
      return VerifySolutions(cl, out, err);
    case CommandLine::Mode::FindShortcuts:
      return FindShortcuts(cl, out, err);
    case CommandLine::Mode::TraceMap:
      return TraceMap(cl, out, err);
    case CommandLine::Mode::Timeline:
      return Timeline(cl, out, err);
    case CommandLine::Mode::Play:
      return Play(cl, out, err);
  }
  return 2;
}

int GameCommands::CheckLevels(const CommandLine& cl, std::ostream& out) {
  if (cl.files.empty()) return LevelCheck::RunDirectory(LevelsFolder(cl), out);
  return LevelCheck::Run(std::vector<std::filesystem::path>(cl.files.begin(), cl.files.end()), out);
}

int GameCommands::Headless(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  GameContent content;
  HeadlessRunner::Options options;
  // The script is written straight into the options the run gets. On a nonzero status the reason
  // has already been printed.
  if (const int status = PrepareLevelRun(cl, content, options.script, err); status != 0) return status;
  // Without --level a script must be there, from --script or --replay, since it is dereferenced
  // without a test. This function's options are not used any further in that case.
  if (!cl.level) return HeadlessGame(cl, content, std::move(*options.script), out, err);
  options.level = *cl.level;
  options.limit = platform::Seconds{cl.seconds};
  OutputFile trace;
  const auto analytics = ShareRunOptions(cl, options, trace, out, err);
  if (cl.trace && options.trace == nullptr) return 2;
  const auto result = HeadlessRunner::Run(content, std::move(options));
  out << HeadlessRunner::Describe(result, *cl.level) << '\n';
  // A lost or timed-out run also gives 0, as its outcome is told by the line above; only unsaved
  // progress turns the status into 1.
  return SavedOrNot(result.unsaved, 0, err);
}

// Plays each level's solution --runs times and reports how the runs went. Levels and scripts are
// gathered first, the runs are spread over workers as one flat list, and the results are read back
// in the order of that list, so the output does not depend on which worker ends first.
int GameCommands::VerifySolutions(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  GameContent content;
  if (!LoadContent(cl, content, err)) return 1;
  // Several runs count as jittered even with a spread of 0: each level then gets one summary line
  // in place of a line per run.
  const bool jittered = cl.jitter > 0.0 || cl.runs > 1;
  const platform::Seconds spread{cl.jitter};
  const platform::Seconds late{cl.late};
  // Each level's line, in level order; a level with a script is filled in after its runs.
  struct Verified {
    int level = 0;
    std::optional<InputScript> script;
    std::string line;
  };
  std::vector<Verified> levels;
  int passed = 0, failed = 0, runsWon = 0, runsPlayed = 0;
  for (const int level : LevelNumbers::Of(content)) {
    Verified verified{level, std::nullopt, {}};
    const auto path = ShippedSolution(cl, level);
    if (!std::filesystem::exists(path)) {
      const ProvingNotes notes = ProvingNotes::Of(LevelsFolder(cl), level);
      // Only a level that gives no reason for lacking a solution counts as failed; with a reason
      // it counts neither as passed nor as failed.
      if (notes.unsolved.empty()) {
        verified.line = "level " + std::to_string(level) + ": FAILED (no solution " + path.string() +
                        "; a level without one on purpose says why in its map property unsolved)\n";
        ++failed;
      } else {
        verified.line = "level " + std::to_string(level) + ": no solution, on purpose (" + notes.unsolved + ")\n";
      }
      levels.push_back(std::move(verified));
      continue;
    }
    std::string error;
    verified.script = InputScript::Load(path.string(), error);
    // An unreadable script leaves `script` empty, so the level gets no runs and its ready-made
    // line is printed in its turn.
    if (!verified.script) {
      verified.line = "level " + std::to_string(level) + ": FAILED (" + error + ")\n";
      ++failed;
    }
    levels.push_back(std::move(verified));
  }
  // Every run of every level, spread over the workers; results come back in this order.
  std::vector<std::pair<std::size_t, int>> runs;
  // With two runs each, levels at index 0 and 2 give (0,1), (0,2), (2,1), (2,2). The printing loop
  // below relies on this order.
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (levels[i].script)
      for (int run = 1; run <= cl.runs; ++run) runs.emplace_back(i, run);
  const auto results = ParallelRuns::Map(
      runs.size(), cl.jobs.value_or(ParallelRuns::DefaultWorkers()), [&](std::size_t job) {
        const auto [i, run] = runs[job];
        const int level = levels[i].level;
        // The delay is applied before the jitter, so each run moves the inputs of the same late
        // script in its own way.
        const InputScript started = cl.late > 0.0 ? ScriptJitter::Delay(*levels[i].script, late) : *levels[i].script;
        HeadlessRunner::Options options;
        options.level = level;
        // Only the jitter's seed changes from run to run; the game's own seed is the same for all
        // of them.
        options.script = jittered ? ScriptJitter::Apply(started, spread, JitterSeed(cl.seed, level, run)) : started;
        options.seed = cl.seed;
        options.speed = cl.speed;
        const auto result = HeadlessRunner::Run(content, std::move(options));
        const char outcome = result.outcome == LevelSession::Outcome::Won    ? 'W'
                             : result.outcome == LevelSession::Outcome::Lost ? 'L'
                                                                             : 'T';
        char text[48];
        // The result travels as text, the outcome's letter and then the time: a win at 12.5 s is
        // "W12.5". Seventeen significant digits let strtod read back the very same double.
        std::snprintf(text, sizeof text, "%c%.17g", outcome, result.at.Value());
        return std::string(text);
      });
  // Moves through the results in step with the level and run loops. A level without a script has
  // no results, so it must not move this on.
  std::size_t job = 0;
  for (Verified& verified : levels) {
    if (!verified.script) {
      out << verified.line;
      continue;
    }
    const int level = verified.level;
    int won = 0;
    std::string misses;
    for (int run = 1; run <= cl.runs; ++run, ++job) {
      const auto& result = results[job];
      // A '!' marks a job that failed to give a result; its value is then not looked at, and the
      // failure text is shown instead.
      const char outcome = result.failure.empty() ? result.value.at(0) : '!';
      const std::string at =
          result.failure.empty() ? HeadlessRunner::FormatSeconds(platform::Seconds{std::strtod(result.value.c_str() + 1, nullptr)})
                                 : std::string();
      if (outcome == 'W') {
        ++won;
        if (!jittered) out << "level " << level << ": won at " << at << " s\n";
        continue;
      }
      const std::string what = outcome == 'L'   ? "lost at " + at + " s"
                               : outcome == 'T' ? std::string("timeout")
                                                : result.failure;
      if (!jittered) out << "level " << level << ": FAILED (" << what << ")\n";
      // Collects the runs that were not won for the summary line, as in "run 2 timeout, run 5
      // timeout".
      misses += std::string(misses.empty() ? "" : ", ") + "run " + std::to_string(run) + " " + what;
    }
    if (jittered) {
      out << "level " << level << ": " << (won == cl.runs ? "" : "FAILED, ") << won << " of " << cl.runs
          << " runs won" << (misses.empty() ? "" : " (" + misses + ")") << '\n';
    }
    runsWon += won;
    runsPlayed += cl.runs;
    // A level passes only when all its runs are won, so 9 of 10 counts as failed. The parentheses
    // make ++ apply to the counter that was chosen.
    ++(won == cl.runs ? passed : failed);
  }
  out << passed << " passed, " << failed << " failed";
  if (jittered) {
    out << "; " << runsWon << " of " << runsPlayed << " runs won with every input moved at random by up to "
        << cl.jitter << " s";
    if (cl.late > 0.0) out << " and " << cl.late << " s late";
  } else if (cl.late > 0.0) {
    out << ", every input " << cl.late << " s late";
  }
  out << '\n';
  // At least one level has to pass: a folder whose levels are all unsolved on purpose gives 1
  // although nothing failed.
  return failed == 0 && passed > 0 ? 0 : 1;
}

// Searches the chosen levels for ways to win that their notes do not expect, printing each level
// as its result arrives. All numbers are checked before the search starts, so a wrong one costs no
// playing time. The exit code is 1 when the levels do not load, a result lists something caught or
// a family had failures, and 2 when a level does not exist or the winners cannot be written.
int GameCommands::FindShortcuts(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  GameContent content;
  if (!LoadContent(cl, content, err)) return 1;
  const std::vector<int> numbers = cl.shortcutLevels.empty() ? LevelNumbers::Of(content) : cl.shortcutLevels;
  for (const int number : numbers) {
    if (!LevelNumbers::Has(content, number)) {
      err << "tandem: there is no level " << number << " (" << LevelNumbers::Describe(LevelNumbers::Of(content))
          << ")\n";
      return 2;
    }
  }
  ShortcutSearch::Options options;
  options.workers = cl.jobs.value_or(ParallelRuns::DefaultWorkers());
  options.budget = cl.budget;
  options.seed = cl.seed;
  options.firstWin = cl.firstWin;
  if (cl.out) options.out = std::filesystem::path(*cl.out);
  if (!cl.families.empty()) {
    // Naming families turns all of them off first, so that only the named ones are played.
    options.families.fill(false);
    // The names must already be known family names, as FromName's answer is used without a test.
    for (const auto& name : cl.families) options.families[static_cast<std::size_t>(*ShortcutFamilies::FromName(name))] = true;
  }
  std::vector<ShortcutSearch::Level> levels;
  for (const int number : numbers) {
    ShortcutSearch::Level level;
    level.number = number;
    level.notes = ProvingNotes::Of(LevelsFolder(cl), number);
    // A solution is optional here: when it is missing or unreadable, level.solution stays empty
    // and the level is still searched.
    if (const auto path = ShippedSolution(cl, number); std::filesystem::exists(path)) {
      std::string error;
      level.solution = InputScript::Load(path.string(), error);
      if (!level.solution) out << "level " << number << ": its solution is not read (" << error << ")\n";
    }
    levels.push_back(std::move(level));
  }
  bool errors = false, written = true;
  const auto results = ShortcutSearch::Search(content, levels, options, [&](const ShortcutSearch::LevelResult& r) {
    ShortcutSearch::PrintLevel(r, out);
    // Flushed so that a level's result can be read while later levels are still being searched.
    out.flush();
    // After the first failed write no more are tried, but the search and its printing go on; the
    // failure decides the exit code at the end.
    if (options.out && written) written = ShortcutSearch::WriteWinners(r, *options.out, err);
    for (const auto& family : r.families) errors = errors || !family.failures.empty();
  });
  if (!written) return 2;
  ShortcutSearch::PrintSummary(results, out);
  const bool fallen = std::any_of(results.begin(), results.end(), [](const auto& r) { return !r.Caught().empty(); });
  return fallen || errors ? 1 : 0;
}

// Plays one level's script while recording both characters, then writes the level's map with the
// recording added as a layer. The map is parsed before the run, so an unreadable one is reported
// without waiting for it, and the output file is opened only after the run.
int GameCommands::TraceMap(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  GameContent content;
  HeadlessRunner::Options options;
  if (const int status = PrepareToolRun(cl, content, options.script, err); status != 0) return status;
  const auto file = LevelFile(cl, *cl.level);
  const auto read = platform::FileRule::Read(file, platform::FileKind::Level);
  auto map = read.bytes ? TiledMapWriter::Parse(*read.bytes) : std::nullopt;
  if (!map) {
    err << "tandem: cannot read the map " << platform::Printable(file.string()) << '\n';
    return 1;
  }
  SolutionTrace trace;
  // Copied because the options are moved into the run, while the inputs are still needed for the
  // trace afterwards.
  const InputScript script = *options.script;
  options.level = *cl.level;
  options.limit = platform::Seconds{cl.seconds};
  options.seed = cl.seed;
  RecordInto(trace, options);
  const auto result = HeadlessRunner::Run(content, std::move(options));
  trace.AddInputs(script);
  SolutionLayerWriter::AddLayer(*map, trace);
  const OutputFile written = OpenOutput(*cl.out, platform::FileKind::Report, err);
  if (!written) return 2;
  *written << map->Text() << '\n';
  // Success is reported only after Finish, since a file that could be opened may still fail to be
  // written.
  if (!written->Finish()) {
    err << "tandem: cannot write " << platform::Printable(*cl.out) << '\n';
    return 2;
  }
  out << HeadlessRunner::Describe(result, *cl.level) << '\n' << "wrote " << *cl.out << '\n';
  // A lost run can be drawn too, so the status is 0 once the map is written, whatever the outcome.
  return 0;
}

// Plays one level's script, samples the level after each step and writes the samples as a chart or
// as CSV. As in TraceMap, the script is --script or the shipped solution, and the exit code does
// not tell whether the run was won.
int GameCommands::Timeline(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  GameContent content;
  HeadlessRunner::Options options;
  if (const int status = PrepareToolRun(cl, content, options.script, err); status != 0) return status;
  // The size is tested first because for a shorter name size() - 4 would wrap around and compare
  // would throw. The match is case-sensitive: "run.PNG" gives CSV.
  const bool png = cl.out->size() >= 4 && cl.out->compare(cl.out->size() - 4, 4, ".png") == 0;
  TimelineRecorder timeline;
  options.level = *cl.level;
  options.limit = platform::Seconds{cl.seconds};
  options.seed = cl.seed;
  // The level is handed over at every step, so a rebuild never leaves the recorder on the
  // torn-down one.
  options.onStep = [&timeline](platform::Seconds at) {
    // Steps at which there is no level add no sample.
    if (const LevelController* level = Manager::instance.Required().levelController) timeline.Sample(at.Value(), *level);
  };
  const auto result = HeadlessRunner::Run(content, std::move(options));
  const OutputFile written = OpenOutput(*cl.out, png ? platform::FileKind::Image : platform::FileKind::Trace, err);
  if (!written) return 2;
  if (png) {
    TimelineChart::Write(timeline, *written);
  } else {
    timeline.WriteCsv(*written);
  }
  if (!written->Finish()) {
    err << "tandem: cannot write " << platform::Printable(*cl.out) << '\n';
    return 2;
  }
  out << HeadlessRunner::Describe(result, *cl.level) << '\n'
      << "wrote " << *cl.out << ": " << timeline.Channels().size() << " channels, " << timeline.Times().size()
      << " steps\n";
  return 0;
}

int GameCommands::Play(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  // The content loads while the window opens.
  auto prepared = platform::RunOnWorker([&cl] {
    // The worker reads `cl` by reference, so the command line must stay alive until loading ends.
    // All that it makes is returned in this one object.
    WindowContent made;
    // Messages are collected as text so that the worker does not write to `err` alongside the
    // window's thread; they are handed over with the content.
    std::ostringstream messages;
    made.status = PrepareLevelRun(cl, made.content, made.script, messages);
    // Looked up only after a status of 0, which shows that the level is there, as LevelFile
    // requires. --watch needs --level to be set.
    if (made.status == 0 && cl.watch) made.watched = LevelFile(cl, *cl.level);
    made.messages = messages.str();
    return made;
  });
  return WindowRunner::Run(cl, std::move(prepared), out, err);
}

}  // namespace tandem
