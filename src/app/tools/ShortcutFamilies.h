#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/scripts/InputScript.h"
#include "platform/Seconds.h"

namespace tandem {

/// The simple scripts a level must not fall to, in families. Every script also pushes the
/// door the way a player mashing the button would, so "hold right" counts as a win when
/// holding right and pushing wins.
///
/// Times are whole hundredths of a second, so that a script written out with two decimals
/// and read back plays exactly the same.
class ShortcutFamilies {
 public:
  enum class Family { Hold, Jumps, Random, Solution };
  static constexpr int kFamilyCount = 4;

  /// One button held down; without `until`, to the end of the run.
  struct Hold {
    InputScript::Button button;
    platform::Seconds at;
    std::optional<platform::Seconds> until;
  };

  struct Candidate {
    Family family = Family::Hold;
    /// For a person: "hold right, jump 0.30 s every 1.00 s from 0.50 s".
    std::string label;
    /// What is pressed, the mashed push aside.
    std::vector<Hold> holds;
    /// Presses of left, right and jump (the mashed push not counted): the fewer, the simpler.
    int presses = 0;
    /// The first press, in hundredths of a second; the push is mashed from then on.
    int firstAt = 0;
    /// Of two scripts as short, the one whose telling press (a jump's, after an arrow held
    /// from the start) comes earlier is simpler; hundredths of a second.
    int orderAt = 0;
    /// The end of the run, hundredths of a second: the push is mashed until then.
    int runCs = 0;

    /// The script to play: the holds and the mashed push. Made when played, as a search
    /// ranks far more candidates than a budget plays.
    [[nodiscard]] InputScript Script() const;
  };

  /// Time between two mashed pushes, from the script's first press; 0.25 s.
  static constexpr int kPushEveryCs = 25;
  /// A run lasts the solution's length and this margin, at least kMinRunCs and at most
  /// kMaxRunCs (kMaxRunCs without a solution); hundredths of a second: 5 s, 10 s, 30 s.
  static constexpr int kRunMarginCs = 500;
  static constexpr int kMinRunCs = 1000;
  static constexpr int kMaxRunCs = 3000;

  /// "hold", "jumps", "random", "solution": the first two as a map's `shortcutsAllowed` spells them.
  [[nodiscard]] static std::string_view Name(Family family);
  [[nodiscard]] static std::optional<Family> FromName(std::string_view name);

  /// How long each run of a level lasts, in hundredths: from its solution, if it has one.
  [[nodiscard]] static int RunLengthCs(const InputScript* solution);

  /// Hold left or right from a start time, alone or with jump held for h every p seconds.
  /// Coarse grid first, then the finer one: a budget takes a prefix and still covers the grid.
  [[nodiscard]] static std::vector<Candidate> HoldArrow(int runCs);
  /// An arrow held from the start and one or two jumps at every start time of a grid.
  [[nodiscard]] static std::vector<Candidate> Jumps(int runCs);
  /// `count` short scripts of a few presses of the four buttons, each drawn from its own seed
  /// (from `seed` and its index), so any prefix of a larger draw is the smaller draw.
  [[nodiscard]] static std::vector<Candidate> Random(int runCs, int count, std::uint64_t seed);
  /// The solution with one press removed, and with two presses of one button in a row
  /// merged into one; the door's own pushes are left, as mashing replaces them.
  [[nodiscard]] static std::vector<Candidate> Shortened(const InputScript& solution, int runCs);

  /// The script as a file for `--script`: a comment with `title`, then its lines up to
  /// `untilCs` (a run that was won needs nothing after its win).
  [[nodiscard]] static std::string Text(const Candidate& candidate, const std::string& title, int untilCs);
};

}  // namespace tandem
