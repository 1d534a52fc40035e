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
#include "app/HeadlessRunner.h"
#include "app/LevelNumbers.h"
#include "app/ScriptJitter.h"
#include "app/SolutionLayerWriter.h"
#include "app/TimelineChart.h"
#include "app/TimelineRecorder.h"
#include "app/LocalAnalyticsChoice.h"
#include "app/WindowRunner.h"
#include "characters/PlayerController.h"
#include "levelfile/KindTable.h"
#include "levelfile/LevelCheck.h"
#include "level/LevelController.h"
#include "level/Manager.h"
#include "platform/FileRule.h"
#include "platform/GameObject.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PrintableText.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/Transform.h"

namespace tandem {
namespace {

std::filesystem::path LevelsFolder(const CommandLine& cl) {
  return cl.levelsDir ? std::filesystem::path(*cl.levelsDir) : AssetPaths::Levels();
}

std::filesystem::path SolutionsFolder(const CommandLine& cl) {
  return cl.solutionsDir ? std::filesystem::path(*cl.solutionsDir) : AssetPaths::Solutions();
}

/// Loads levels, backgrounds and sounds; on level problems prints them and returns false.
bool LoadContent(const CommandLine& cl, GameContent& content, std::ostream& err) {
  std::vector<std::string> problems;
  const bool ok = ContentLoader::Load(LevelsFolder(cl), content, problems);
  for (const auto& line : problems) err << line << '\n';
  return ok;
}

/// What a headless or windowed run of a level needs before it starts: the content, the
/// asked-for level checked against it, and the input script. 0, or the exit code.
int PrepareLevelRun(const CommandLine& cl, GameContent& content, std::optional<InputScript>& script,
                    std::ostream& err) {
  if (!LoadContent(cl, content, err)) return 1;
  if (cl.level && !LevelNumbers::Has(content, *cl.level)) {
    err << "tandem: there is no level " << *cl.level << " (" << LevelNumbers::Describe(LevelNumbers::Of(content))
        << ")\n";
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

/// The jitter of one verification run: fixed, so every verification moves the inputs alike.
std::uint64_t JitterSeed(std::uint64_t seed, int level, int run) {
  return seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(level) * 100003u + static_cast<std::uint64_t>(run);
}

/// The solution script of level `level`: level-05.txt in the solutions folder.
std::filesystem::path ShippedSolution(const CommandLine& cl, int level) {
  char name[32];
  std::snprintf(name, sizeof name, "level-%02d.txt", level);
  return SolutionsFolder(cl) / name;
}

/// The level's content and the script a designer tool plays: --script, else the shipped
/// solution. 0, or the exit code after saying why.
int PrepareToolRun(const CommandLine& cl, GameContent& content, std::optional<InputScript>& script,
                   std::ostream& err) {
  CommandLine withScript = cl;
  if (!withScript.script) {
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
  options.onStep = [&trace](platform::Seconds at) {
    SolutionTrace::Sample sample;
    sample.time = at.Value();
    PlayerController* players[2] = {Manager::instance->player1, Manager::instance->player2};
    for (int i = 0; i < 2; ++i) {
      const auto p = players[i]->transform().Position();
      sample.at[i] = {p.x, p.y};
      sample.alive[i] = players[i]->gameObject().ActiveSelf();
    }
    trace.samples.push_back(sample);
  };
  options.onNote = [&trace](const LevelSession::Note& note) {
    const SolutionTrace::Sample last = trace.samples.empty() ? SolutionTrace::Sample{} : trace.samples.back();
    for (int i = 0; i < 2; ++i) {
      if (note.text != "character " + std::to_string(i + 1) + " died") continue;
      // Where it was last seen alive: the step that killed it already took it away.
      platform::Vector2 at = last.at[i];
      for (auto it = trace.samples.rbegin(); it != trace.samples.rend(); ++it) {
        if (it->alive[i]) {
          at = it->at[i];
          break;
        }
      }
      trace.marks.push_back({SolutionTrace::MarkKind::Death, note.at.Value(), at, "character " + std::to_string(i + 1)});
    }
    if (note.text == "door opened") {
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
  return std::move(opened.file);
}

/// Opens the --trace file, if asked for; false (with a message) when it cannot be written.
bool OpenTrace(const CommandLine& cl, OutputFile& file, std::ostream*& trace, std::ostream& err) {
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
  if (!cl.prefs && cl.analytics) return nullptr;
  const platform::MemoryPreferenceStore none;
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
  options.log = &out;
  std::optional<std::filesystem::path> prefsFile;
  options.prefs = OpenPrefs(cl, prefsFile, err);
  auto analytics = HeadlessAnalytics(cl, options.prefs.get(), prefsFile, err);
  options.analytics = analytics.get();
  OpenTrace(cl, trace, options.trace, err);
  return analytics;
}

/// A run that ends with progress written but not saved says so, and fails.
int SavedOrNot(const std::optional<std::string>& unsaved, int status, std::ostream& err) {
  if (!unsaved) return status;
  err << "tandem: progress not saved: " << *unsaved << '\n';
  return status != 0 ? status : 1;
}

/// A headless run of the whole game from its first frame, driven by a whole-game script.
int HeadlessGame(const CommandLine& cl, GameContent& content, InputScript script, std::ostream& out,
                 std::ostream& err) {
  HeadlessRunner::GameOptions options;
  options.script = std::move(script);
  if (cl.secondsGiven) options.limit = platform::Seconds{cl.seconds};
  OutputFile trace;
  const auto analytics = ShareRunOptions(cl, options, trace, out, err);
  if (cl.trace && options.trace == nullptr) return 2;
  const auto result = HeadlessRunner::RunGame(content, std::move(options));
  if (!result.passed) {
    err << "tandem: " << result.failure << '\n';
    return SavedOrNot(result.unsaved, 1, err);
  }
  out << HeadlessRunner::FormatSeconds(result.at) << " s: script done\n";
  return SavedOrNot(result.unsaved, 0, err);
}

}  // namespace

int GameCommands::Run(const CommandLine& cl, std::ostream& out, std::ostream& err) {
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
  if (const int status = PrepareLevelRun(cl, content, options.script, err); status != 0) return status;
  if (!cl.level) return HeadlessGame(cl, content, std::move(*options.script), out, err);
  options.level = *cl.level;
  options.limit = platform::Seconds{cl.seconds};
  OutputFile trace;
  const auto analytics = ShareRunOptions(cl, options, trace, out, err);
  if (cl.trace && options.trace == nullptr) return 2;
  const auto result = HeadlessRunner::Run(content, std::move(options));
  out << HeadlessRunner::Describe(result, *cl.level) << '\n';
  return SavedOrNot(result.unsaved, 0, err);
}

int GameCommands::VerifySolutions(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  GameContent content;
  if (!LoadContent(cl, content, err)) return 1;
  const bool jittered = cl.jitter > 0.0 || cl.runs > 1;
  const platform::Seconds spread{cl.jitter};
  int passed = 0, failed = 0, runsWon = 0, runsPlayed = 0;
  for (const int level : LevelNumbers::Of(content)) {
    const auto path = ShippedSolution(cl, level);
    if (!std::filesystem::exists(path)) continue;
    std::string error;
    const auto script = InputScript::Load(path.string(), error);
    if (!script) {
      out << "level " << level << ": FAILED (" << error << ")\n";
      ++failed;
      continue;
    }
    int won = 0;
    std::string misses;
    for (int run = 1; run <= cl.runs; ++run) {
      HeadlessRunner::Options options;
      options.level = level;
      options.script = jittered ? ScriptJitter::Apply(*script, spread, JitterSeed(cl.seed, level, run)) : *script;
      options.seed = cl.seed;
      const auto result = HeadlessRunner::Run(content, std::move(options));
      if (result.outcome == LevelSession::Outcome::Won) {
        ++won;
        if (!jittered) out << "level " << level << ": won at " << HeadlessRunner::FormatSeconds(result.at) << " s\n";
        continue;
      }
      const std::string what = result.outcome == LevelSession::Outcome::Lost
                                   ? "lost at " + HeadlessRunner::FormatSeconds(result.at) + " s"
                                   : std::string("timeout");
      if (!jittered) out << "level " << level << ": FAILED (" << what << ")\n";
      misses += std::string(misses.empty() ? "" : ", ") + "run " + std::to_string(run) + " " + what;
    }
    if (jittered) {
      out << "level " << level << ": " << (won == cl.runs ? "" : "FAILED, ") << won << " of " << cl.runs
          << " runs won" << (misses.empty() ? "" : " (" + misses + ")") << '\n';
    }
    runsWon += won;
    runsPlayed += cl.runs;
    ++(won == cl.runs ? passed : failed);
  }
  out << passed << " passed, " << failed << " failed";
  if (jittered) {
    out << "; " << runsWon << " of " << runsPlayed << " runs won with every input moved at random by up to "
        << cl.jitter << " s";
  }
  out << '\n';
  return failed == 0 && passed > 0 ? 0 : 1;
}

int GameCommands::TraceMap(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  GameContent content;
  HeadlessRunner::Options options;
  if (const int status = PrepareToolRun(cl, content, options.script, err); status != 0) return status;
  const auto files = ContentLoader::LevelFiles(LevelsFolder(cl));
  const auto file = std::ranges::find_if(files, [&cl](const std::filesystem::path& f) {
    return LevelNumbers::FromFileName(f.filename().string()) == *cl.level;
  });
  assert(file != files.end() && "PrepareLevelRun found the level");
  const auto read = platform::FileRule::Read(*file, platform::FileKind::Level);
  auto map = read.bytes ? TiledMapWriter::Parse(*read.bytes) : std::nullopt;
  if (!map) {
    err << "tandem: cannot read the map " << platform::Printable(file->string()) << '\n';
    return 1;
  }
  SolutionTrace trace;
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
  if (!written->Finish()) {
    err << "tandem: cannot write " << platform::Printable(*cl.out) << '\n';
    return 2;
  }
  out << HeadlessRunner::Describe(result, *cl.level) << '\n' << "wrote " << *cl.out << '\n';
  return 0;
}

int GameCommands::Timeline(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  GameContent content;
  HeadlessRunner::Options options;
  if (const int status = PrepareToolRun(cl, content, options.script, err); status != 0) return status;
  const bool png = cl.out->size() >= 4 && cl.out->compare(cl.out->size() - 4, 4, ".png") == 0;
  TimelineRecorder timeline;
  bool begun = false;
  options.level = *cl.level;
  options.limit = platform::Seconds{cl.seconds};
  options.seed = cl.seed;
  options.onStep = [&timeline, &begun](platform::Seconds at) {
    if (!begun) timeline.Begin(Manager::instance->levelController->obstacles);
    begun = true;
    timeline.Sample(at.Value());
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
  auto prepared = std::async(std::launch::async, [&cl] {
    WindowContent made;
    std::ostringstream messages;
    made.status = PrepareLevelRun(cl, made.content, made.script, messages);
    made.messages = messages.str();
    return made;
  });
  return WindowRunner::Run(cl, std::move(prepared), out, err);
}

}  // namespace tandem
