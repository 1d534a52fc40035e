#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/scripts/InputScript.h"
#include "app/tools/ProvingNotes.h"
#include "app/tools/ShortcutFamilies.h"

namespace tandem {

struct GameContent;

/// Plays the shortcut families against levels, headless and over the cores, and reports
/// what won: per level the simplest winning script of each family and the share of random
/// scripts that win; a level falls when a hold or jumps script wins it and its map does
/// not allow that family as its lesson.
class ShortcutSearch {
 public:
  using Family = ShortcutFamilies::Family;

  /// Random scripts per level when no budget is given; 2000.
  static constexpr int kDefaultRandomScripts = 2000;
  /// Winning scripts listed per family besides the simplest; more are counted.
  static constexpr int kListedWinners = 5;

  struct Options {
    int workers = 1;
    /// Scripts per family per level; none: each grid whole and kDefaultRandomScripts.
    std::optional<int> budget;
    std::array<bool, ShortcutFamilies::kFamilyCount> families{true, true, true, true};
    /// Seed of the game's random source and of the random family.
    std::uint64_t seed = 1;
    /// Where every winning script is written as a file for --script; none: nowhere.
    std::optional<std::filesystem::path> out;
    /// Stop each level's hold and jumps families at the first win it does not allow, in list
    /// order (hold first): the verdict without the counts, for a gate. The random and
    /// solution families play whole.
    bool firstWin = false;
  };

  struct Level {
    int number = 0;
    std::optional<InputScript> solution;
    ProvingNotes notes;
  };

  struct FamilyResult {
    std::vector<ShortcutFamilies::Candidate> played;
    /// Indices into `played` of the scripts that won, in order, and when each won.
    std::vector<std::size_t> won;
    std::vector<double> wonAt;
    /// Index into `won` of the simplest: fewest presses before its win, then the earliest.
    std::optional<std::size_t> simplest;
    /// Runs that ended their process ("random 17: the run crashed (signal 11)").
    std::vector<std::string> failures;
    /// The family stopped at a win; `played` holds the scripts up to it (none: never started).
    bool stoppedAtWin = false;
  };

  struct LevelResult {
    int number = 0;
    int runCs = 0;
    bool hasSolution = false;
    ProvingNotes notes;
    std::array<FamilyResult, ShortcutFamilies::kFamilyCount> families;

    [[nodiscard]] const FamilyResult& Of(Family f) const { return families[static_cast<std::size_t>(f)]; }
    /// The hold and jumps families that won and are not the level's lesson.
    [[nodiscard]] std::vector<std::string> Caught() const;
    /// Share of the random scripts played that won, 0 to 1; none when none were played.
    [[nodiscard]] std::optional<double> RandomShare() const;
  };

  /// Searches `levels`, their runs spread over `options.workers` processes; `onLevel` (may
  /// be empty) is told of each level's result in order, as soon as it is known.
  static std::vector<LevelResult> Search(const GameContent& content, const std::vector<Level>& levels,
                                         const Options& options,
                                         const std::function<void(const LevelResult&)>& onLevel = {});

  /// The report of one level, as the tool prints it.
  static void PrintLevel(const LevelResult& result, std::ostream& out);
  /// The table of every level, the page medians of the random-win share and the list of
  /// levels that fall.
  static void PrintSummary(const std::vector<LevelResult>& results, std::ostream& out);
  /// Writes every winning script of `result` into `folder`; false (with a message) when one
  /// cannot be written.
  static bool WriteWinners(const LevelResult& result, const std::filesystem::path& folder, std::ostream& err);
};

}  // namespace tandem
