#include "app/GameCommands.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "app/AssetPaths.h"
#include "app/CommandLine.h"
#include "app/ContentLoader.h"
#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"
#include "level/LevelCheck.h"
#include "platform/SqlitePreferenceStore.h"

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
  const bool ok = ContentLoader::LoadLevels(LevelsFolder(cl), content, problems);
  for (const auto& line : problems) err << line << '\n';
  if (!ok) return false;
  ContentLoader::AddBackgrounds(content);
  ContentLoader::AddSounds(content);
  return true;
}

/// What a headless or windowed run of a level needs before it starts: the content, the
/// asked-for level checked against it, and the input script. 0, or the exit code.
int PrepareLevelRun(const CommandLine& cl, GameContent& content, std::optional<InputScript>& script,
                    std::ostream& err) {
  if (!LoadContent(cl, content, err)) return 1;
  const int count = static_cast<int>(content.levels.size());
  if (cl.level && *cl.level > count) {
    err << "tandem: there is no level " << *cl.level << " (levels 1 to " << count << ")\n";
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
      err << "tandem: " << *cl.script
          << " presses screen buttons or waits, so it drives the whole game: run it without --level\n";
      return 2;
    }
  }
  return 0;
}

/// Opens the --trace file, if asked for; false (with a message) when it cannot be written.
bool OpenTrace(const CommandLine& cl, std::ofstream& file, std::ostream*& trace, std::ostream& err) {
  if (!cl.trace) return true;
  file.open(*cl.trace, std::ios::binary | std::ios::trunc);
  if (!file) {
    err << "tandem: cannot write the trace file " << *cl.trace << '\n';
    return false;
  }
  trace = &file;
  return true;
}

/// The store a run plays with: the file --prefs names, else a fresh one in memory.
std::unique_ptr<platform::PreferenceStore> OpenPrefs(const CommandLine& cl, std::ostream& err) {
  if (!cl.prefs) return nullptr;
  auto opened = platform::SqlitePreferenceStore::Open(*cl.prefs);
  if (opened.message) err << "tandem: " << *opened.message << '\n';
  return std::move(opened.store);
}

/// A headless run of the whole game from its first frame, driven by a whole-game script.
int HeadlessGame(const CommandLine& cl, GameContent& content, InputScript script, std::ostream& out,
                 std::ostream& err) {
  HeadlessRunner::GameOptions options;
  options.script = std::move(script);
  if (cl.secondsGiven) options.limit = platform::Seconds{cl.seconds};
  options.seed = cl.seed;
  options.log = &out;
  options.prefs = OpenPrefs(cl, err);
  std::ofstream trace;
  if (!OpenTrace(cl, trace, options.trace, err)) return 2;
  const auto result = HeadlessRunner::RunGame(content, std::move(options));
  if (!result.passed) {
    err << "tandem: " << result.failure << '\n';
    return 1;
  }
  out << HeadlessRunner::FormatSeconds(result.at) << " s: script done\n";
  return 0;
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
    case CommandLine::Mode::CheckLevels:
      return CheckLevels(cl, out);
    case CommandLine::Mode::Headless:
      return Headless(cl, out, err);
    case CommandLine::Mode::VerifySolutions:
      return VerifySolutions(cl, out, err);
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
  options.seed = cl.seed;
  options.log = &out;
  options.prefs = OpenPrefs(cl, err);
  std::ofstream trace;
  if (!OpenTrace(cl, trace, options.trace, err)) return 2;
  const auto result = HeadlessRunner::Run(content, std::move(options));
  out << HeadlessRunner::Describe(result, *cl.level) << '\n';
  return 0;
}

int GameCommands::VerifySolutions(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  GameContent content;
  if (!LoadContent(cl, content, err)) return 1;
  int passed = 0, failed = 0;
  for (int level = 1; level <= static_cast<int>(content.levels.size()); ++level) {
    char name[32];
    std::snprintf(name, sizeof name, "level-%02d.txt", level);
    const auto path = SolutionsFolder(cl) / name;
    if (!std::filesystem::exists(path)) continue;
    std::string error;
    auto script = InputScript::Load(path.string(), error);
    if (!script) {
      out << "level " << level << ": FAILED (" << error << ")\n";
      ++failed;
      continue;
    }
    HeadlessRunner::Options options;
    options.level = level;
    options.script = std::move(script);
    options.seed = cl.seed;
    const auto result = HeadlessRunner::Run(content, std::move(options));
    const std::string at = HeadlessRunner::FormatSeconds(result.at);
    if (result.outcome == LevelSession::Outcome::Won) {
      out << "level " << level << ": won at " << at << " s\n";
      ++passed;
    } else if (result.outcome == LevelSession::Outcome::Lost) {
      out << "level " << level << ": FAILED (lost at " << at << " s)\n";
      ++failed;
    } else {
      out << "level " << level << ": FAILED (timeout)\n";
      ++failed;
    }
  }
  out << passed << " passed, " << failed << " failed\n";
  return failed == 0 && passed > 0 ? 0 : 1;
}

int GameCommands::Play(const CommandLine& cl, std::ostream& out, std::ostream& err) {
  GameContent content;
  std::optional<InputScript> script;
  if (const int status = PrepareLevelRun(cl, content, script, err); status != 0) return status;
  return WindowRunner::Run(cl, content, std::move(script), out, err);
}

}  // namespace tandem
