#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace tandem {

struct GameContent;

/// Plays the whole game headless with random input for a long time: every level in
/// turn, the in-level buttons, the R, N and H shortcuts and the home screen's play
/// button at random moments. Watches every physics step for a character position or
/// velocity that is not a finite number, and for a living character outside the level.
class SoakRunner {
 public:
  struct Options {
    /// Frames of 1/60 s in all, over every level; 20000.
    std::int64_t frames = 20000;
    std::uint64_t seed = 1;
  };
  struct Result {
    std::int64_t frames = 0;
    int visits = 0;
    /// Physics steps seen, with both characters checked at each.
    std::int64_t steps = 0;
    std::int64_t nonFinite = 0;
    std::int64_t outside = 0;
    /// The first problems found, one line each, for a person to read.
    std::vector<std::string> examples;
  };

  /// Frames one visit of a level lasts before the next level gets a fresh game; 3600 (60 s).
  static constexpr std::int64_t kVisitFrames = 3600;
  /// Chance per frame that a random input is given; 0.15.
  static constexpr float kInputChance = 0.15f;
  /// How far past the edge of the level a living character may be seen before it counts
  /// as outside, world units; 1. A character falls at most 0.6 in one physics step.
  static constexpr float kOutsideSlack = 1.0f;
  /// Problem lines kept in Result::examples; 20.
  static constexpr std::size_t kMaxExamples = 20;

  static Result Run(const GameContent& content, const Options& options);
  /// "soak: F frames, ..." with the counts; one line.
  static std::string Describe(const Result& result, const Options& options);
};

}  // namespace tandem
