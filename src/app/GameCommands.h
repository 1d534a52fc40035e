#pragma once

#include <iosfwd>

namespace tandem {

struct CommandLine;

/// What each mode of the command line does; returns the process exit code:
/// 0 done, 1 content errors (or failed checks), 2 bad arguments or no display.
class GameCommands {
 public:
  static int Run(const CommandLine& commandLine, std::ostream& out, std::ostream& err);

  static int CheckLevels(const CommandLine& commandLine, std::ostream& out);
  static int Headless(const CommandLine& commandLine, std::ostream& out, std::ostream& err);
  /// Every level's solution, on all cores; a level without one fails unless its map says why.
  static int VerifySolutions(const CommandLine& commandLine, std::ostream& out, std::ostream& err);
  /// Simple scripts played against levels; fails when one wins a level that does not allow it.
  static int FindShortcuts(const CommandLine& commandLine, std::ostream& out, std::ostream& err);
  /// A copy of the level's map with the run of its solution drawn in as a layer.
  static int TraceMap(const CommandLine& commandLine, std::ostream& out, std::ostream& err);
  /// What every obstacle of the level does over time, as CSV or a strip chart.
  static int Timeline(const CommandLine& commandLine, std::ostream& out, std::ostream& err);
  static int Play(const CommandLine& commandLine, std::ostream& out, std::ostream& err);
};

}  // namespace tandem
