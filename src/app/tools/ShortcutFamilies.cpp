/*
 * Generates input scripts that try to win a level by simple means: a held arrow with rhythmic
 * jumps, one or two timed jumps, random presses, or the solution with a press left out or two
 * merged. RunLengthCs gives the run length the generators work within, and each generator collects
 * its presses in a ScriptBuilder, which makes a Candidate. Candidate::Script turns that into
 * events and adds the repeated push, so the generators need not. Grid times are whole hundredths
 * of a second, which keeps steps and comparisons exact; a solution's own times stay as they are.
 */
#include "app/tools/ShortcutFamilies.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "platform/Random.h"

namespace tandem {
namespace {

using Button = InputScript::Button;
using Action = InputScript::Action;
using Candidate = ShortcutFamilies::Candidate;

/// A grid value and how fine it is: tier 0 is the coarse grid a small budget plays first.
struct Step {
  // Hundredths of a second, as in all the names ending in Cs.
  int cs;
  int tier;
};

platform::Seconds FromCs(int cs) { return platform::Seconds{cs / 100.0}; }

// Writes hundredths as seconds, for values of zero or more: 1205 gives "12.05".
std::string Cs(int cs) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%02d", cs / 100, cs % 100);
  return text;
}

/// Collects the presses of one script.
class ScriptBuilder {
 public:
  /// Held from `at` to `until`; without `until`, to the end of the run.
  void Hold(Button button, platform::Seconds at, std::optional<platform::Seconds> until) {
    holds_.push_back({button, at, until});
    // Pushes are left out of the count, which ranks scripts by simplicity, but they do count
    // towards the first press below.
    if (button != Button::Push) ++presses_;
    if (!first_ || at < *first_) first_ = at;
  }
  void Hold(Button button, int atCs, int untilCs) { Hold(button, FromCs(atCs), FromCs(untilCs)); }

  // Call it once, last: it moves the collected holds out of the builder.
  Candidate Finish(ShortcutFamilies::Family family, std::string label, int runCs) {
    Candidate made;
    made.family = family;
    made.label = std::move(label);
    made.holds = std::move(holds_);
    made.presses = presses_;
    // Rounds up so that the push taps, counted from here, never start early: 1.234 s gives 124.
    // The small subtraction keeps floating-point noise from adding a step, as 0.07 * 100 comes out
    // just above 7. With no holds it is 0.
    made.firstAt = first_ ? static_cast<int>(std::ceil(first_->Value() * 100.0 - 1e-6)) : 0;
    made.orderAt = made.firstAt;
    made.runCs = runCs;
    return made;
  }

 private:
  std::vector<ShortcutFamilies::Hold> holds_;
  int presses_ = 0;
  std::optional<platform::Seconds> first_;
};

/// Coarse grid first; inside a tier the simpler script first, then the order made.
std::vector<Candidate> ByTier(std::vector<std::pair<int, Candidate>> tiered) {
  // Must be a stable sort: candidates equal in tier, presses and order time keep the order they
  // were made in, which puts right before left. A budget that plays just the first few thus gets
  // the coarse, simple scripts.
  std::stable_sort(tiered.begin(), tiered.end(), [](const auto& a, const auto& b) {
    return std::tie(a.first, a.second.presses, a.second.orderAt) < std::tie(b.first, b.second.presses, b.second.orderAt);
  });
  std::vector<Candidate> out;
  out.reserve(tiered.size());
  for (auto& [tier, candidate] : tiered) out.push_back(std::move(candidate));
  return out;
}

const char* ArrowName(Button arrow) { return arrow == Button::Right ? "right" : "left"; }

// Gives "1.50" for 1.5 but "1.234" for 1.234, where two decimals read back as a different time.
std::string Seconds2(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", s);
  // Two decimals unless the time needs more (a solution's own times may).
  if (std::abs(std::strtod(text, nullptr) - s) > 1e-9) std::snprintf(text, sizeof text, "%.6g", s);
  return text;
}

}  // namespace

// Adds events hold by hold, so they are not in time order here. A hold without an end gets no
// release and lasts for the whole run.
InputScript ShortcutFamilies::Candidate::Script() const {
  std::vector<InputScript::Event> events;
  for (const auto& hold : holds) {
    events.push_back({hold.at, hold.button, Action::Press, 0});
    if (hold.until) events.push_back({*hold.until, hold.button, Action::Release, 0});
  }
  // The push tapped every kPushEveryCs from the first press to the end of the run.
  for (int t = firstAt + kPushEveryCs; t < runCs; t += kPushEveryCs) events.push_back({FromCs(t), Button::Push, Action::Tap, 0});
  // Numbers the events from 1 in the order they were added, standing in for the lines of a script
  // file.
  for (std::size_t i = 0; i < events.size(); ++i) events[i].line = static_cast<int>(i) + 1;
  return InputScript(std::move(events));
}

std::string_view ShortcutFamilies::Name(Family family) {
  switch (family) {
    case Family::Hold: return "hold";
    case Family::Jumps: return "jumps";
    case Family::Random: return "random";
    case Family::Solution: return "solution";
  }
  // Reached just for a value outside the enum; the switch has no default, so compilers can warn
  // about a family left out.
  return "?";
}

// Searches through Name, so each spelling is kept in one place. The families must be numbered from
// 0 without gaps for the loop to reach them.
std::optional<ShortcutFamilies::Family> ShortcutFamilies::FromName(std::string_view name) {
  for (int f = 0; f < kFamilyCount; ++f)
    if (Name(static_cast<Family>(f)) == name) return static_cast<Family>(f);
  return std::nullopt;
}

// Takes the solution's last event, rounded up, plus a margin, within the allowed limits: an end at
// 12.341 s counts as 1235 before the margin. Without a solution, or with an empty one, the run
// gets the full length.
int ShortcutFamilies::RunLengthCs(const InputScript* solution) {
  if (solution == nullptr || solution->Events().empty()) return kMaxRunCs;
  const double end = solution->Events().back().time.Value();
  return std::clamp(static_cast<int>(std::ceil(end * 100.0 - 1e-6)) + kRunMarginCs, kMinRunCs, kMaxRunCs);
}

// Each start gives one plain hold and 44 rhythms: 6 periods by 4 holds, less the 2 pairs where the
// hold fills the period, each on and off the beat. A run longer than 4 s thus gets 2 arrows * 8
// starts * 45 = 720 scripts.
std::vector<Candidate> ShortcutFamilies::HoldArrow(int runCs) {
  // The coarse grid (tier 0) is 90 scripts: both arrows, five start times, four periods and
  // two holds. Starting late matters as much as the rhythm: it picks the obstacles' phase.
  constexpr Step kStarts[] = {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}, {50, 1}, {150, 1}, {250, 1}};
  constexpr Step kPeriods[] = {{60, 0}, {100, 0}, {150, 0}, {200, 0}, {40, 1}, {80, 1}};
  constexpr Step kHolds[] = {{5, 0}, {30, 0}, {15, 1}, {60, 1}};
  std::vector<std::pair<int, Candidate>> made;
  for (const Button arrow : {Button::Right, Button::Left}) {
    for (const Step start : kStarts) {
      if (start.cs >= runCs) continue;
      const std::string from = start.cs == 0 ? "" : " from " + Cs(start.cs) + " s";
      ScriptBuilder plain;
      plain.Hold(arrow, FromCs(start.cs), std::nullopt);
      made.emplace_back(start.tier, plain.Finish(Family::Hold, std::string("hold ") + ArrowName(arrow) + from, runCs));
      for (const Step period : kPeriods) {
        for (const Step hold : kHolds) {
          // A jump held for the whole period would still be down at the next press, leaving no
          // separate jumps.
          if (hold.cs >= period.cs) continue;
          for (const bool offbeat : {false, true}) {
            // Off the beat, the jumps start half a period later: with start 100 and period 150
            // they come at 175, 325 and so on instead of 100, 250.
            const int phase = offbeat ? period.cs / 2 : 0;
            ScriptBuilder rhythm;
            rhythm.Hold(arrow, FromCs(start.cs), std::nullopt);
            for (int t = start.cs + phase; t < runCs; t += period.cs) rhythm.Hold(Button::Jump, t, t + hold.cs);
            const std::string label = std::string("hold ") + ArrowName(arrow) + from + ", jump " + Cs(hold.cs) +
                                      " s every " + Cs(period.cs) + " s from " + Cs(start.cs + phase) + " s";
            // A script is as fine as its finest part: start 0 and period 100 are coarse, but a
            // hold of 15 puts it in tier 1.
            made.emplace_back(std::max({start.tier, period.tier, hold.tier, offbeat ? 1 : 0}),
                              rhythm.Finish(Family::Hold, label, runCs));
          }
        }
      }
    }
  }
  return ByTier(std::move(made));
}

std::vector<Candidate> ShortcutFamilies::Jumps(int runCs) {
  // Jumps start up to a second before the end, on a grid of a quarter second.
  constexpr int kGridCs = 25;
  constexpr Step kHolds[] = {{10, 0}, {50, 0}, {30, 1}};
  constexpr Step kGaps[] = {{100, 0}, {200, 0}, {50, 1}, {150, 1}, {300, 1}};
  // Negative for runs under a second, which then get no scripts at all.
  const int lastStart = runCs - 100;
  // Whole seconds are tier 0, half seconds tier 1 and quarters tier 2: 200, 250 and 225 give 0, 1
  // and 2.
  const auto tierOf = [](int t) { return t % 100 == 0 ? 0 : t % 50 == 0 ? 1 : 2; };
  std::vector<std::pair<int, Candidate>> made;
  for (const Button arrow : {Button::Right, Button::Left}) {
    for (const Step hold : kHolds) {
      for (int first = 0; first <= lastStart; first += kGridCs) {
        ScriptBuilder one;
        one.Hold(arrow, FromCs(0), std::nullopt);
        one.Hold(Button::Jump, first, first + hold.cs);
        Candidate single = one.Finish(Family::Jumps,
                                      std::string(ArrowName(arrow)) + " held, jump at " + Cs(first) + " s for " +
                                          Cs(hold.cs) + " s",
                                      runCs);
        // The arrow is held from 0, so firstAt is 0 for every script here; sorting needs the time
        // of the jump instead.
        single.orderAt = first;
        made.emplace_back(std::max(hold.tier, tierOf(first)), std::move(single));
        for (const Step gap : kGaps) {
          const int second = first + gap.cs;
          // The second jump has to start within the same limit: in a run of 1000 the last start is
          // 900, so a first jump at 750 can take a gap of 150 but not 200.
          if (second > lastStart) continue;
          ScriptBuilder two;
          two.Hold(arrow, FromCs(0), std::nullopt);
          two.Hold(Button::Jump, first, first + hold.cs);
          two.Hold(Button::Jump, second, second + hold.cs);
          Candidate pair = two.Finish(Family::Jumps,
                                      std::string(ArrowName(arrow)) + " held, jumps at " + Cs(first) + " and " +
                                          Cs(second) + " s for " + Cs(hold.cs) + " s",
                                      runCs);
          pair.orderAt = first;
          // The second jump's own time does not enter the tier; the gap stands for it.
          made.emplace_back(std::max({hold.tier, tierOf(first), gap.tier}), std::move(pair));
        }
      }
    }
  }
  return ByTier(std::move(made));
}

std::vector<Candidate> ShortcutFamilies::Random(int runCs, int count, std::uint64_t seed) {
  /// Presses per script: 1 to kMostPresses.
  constexpr int kMostPresses = 6;
  std::vector<Candidate> made;
  made.reserve(static_cast<std::size_t>(std::max(0, count)));
  for (int index = 0; index < count; ++index) {
    // Seeds each script from its own index, so script 7 is the same whether 10 or 1000 are asked
    // for. The unsigned products may wrap, which is well defined. Adding, dropping or reordering
    // draws below changes the scripts a seed gives.
    platform::Random random(seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(index) * 0xBF58476D1CE4E5B9ull);
    const int presses = random.Range(1, kMostPresses + 1);
    ScriptBuilder builder;
    std::string label = "random " + std::to_string(index + 1) + ":";
    for (int p = 0; p < presses; ++p) {
      // Weights of ten: right 3, left 2, jump 4, push 1.
      const int draw = random.Range(0, 10);
      const Button button = draw < 3 ? Button::Right : draw < 5 ? Button::Left : draw < 9 ? Button::Jump : Button::Push;
      // Starts lie on a grid of 5 within the first two thirds of the run, leaving time for the
      // presses to take effect: for a run of 1000, 666 / 5 = 133 steps, so 0 to 660.
      const int at = random.Range(0, runCs * 2 / 3 / 5) * 5;
      // Jumps last 5 to 60, arrows 20 to 500 and a push 10; the upper bound of Range is left out.
      // Holds may overlap one another and run past the end.
      const int length = button == Button::Jump   ? random.Range(1, 13) * 5
                         : button == Button::Push ? 10
                                                  : random.Range(4, 101) * 5;
      builder.Hold(button, at, at + length);
      label += std::string(p == 0 ? " " : ", ") + InputScript::ButtonName(button) + " " + Cs(at) + "-" + Cs(at + length);
    }
    made.push_back(builder.Finish(Family::Random, label + " s", runCs));
  }
  return made;
}

// Makes one script per press with that press missing, then one per pair of neighbouring presses
// joined into a single hold. If any of them still wins, the solution has a press or a pause it
// does not need.
std::vector<Candidate> ShortcutFamilies::Shortened(const InputScript& solution, int runCs) {
  struct Press {
    Button button;
    platform::Seconds at;
    std::optional<platform::Seconds> until;
    int line;
  };
  // Each press with the release that ends it: the next release of its button (either
  // arrow's release stops the run, as one handler serves both).
  std::vector<Press> presses;
  std::vector<bool> released;
  for (const auto& event : solution.Events()) {
    // The solution's pushes are dropped, because Script adds its own regular taps.
    if (event.button == Button::Push) continue;
    if (event.action == Action::Press || event.action == Action::Tap) {
      presses.push_back({event.button, event.time, std::nullopt, event.line});
      // A tap ends at the moment it starts, so it is marked as released and no later release is
      // matched to it.
      if (event.action == Action::Tap) presses.back().until = event.time;
      released.push_back(event.action == Action::Tap);
      continue;
    }
    const auto arrow = [](Button b) { return b == Button::Left || b == Button::Right; };
    for (std::size_t p = 0; p < presses.size(); ++p) {
      const bool same = presses[p].button == event.button || (arrow(presses[p].button) && arrow(event.button));
      // One release ends one press, the earliest still open. A release that matches none is
      // ignored, and a press that finds none is held to the end.
      if (!released[p] && same) {
        presses[p].until = event.time;
        released[p] = true;
        break;
      }
    }
  }
  const auto describe = [](const Press& p) {
    return "line " + std::to_string(p.line) + " (" + Seconds2(p.at.Value()) + " " + InputScript::ButtonName(p.button) +
           " press)";
  };
  std::vector<Candidate> made;
  // A solution with a single press gives a script without holds, in which just the push taps
  // remain.
  for (std::size_t skip = 0; skip < presses.size(); ++skip) {
    ScriptBuilder builder;
    for (std::size_t p = 0; p < presses.size(); ++p)
      if (p != skip) builder.Hold(presses[p].button, presses[p].at, presses[p].until);
    made.push_back(builder.Finish(Family::Solution, "solution without " + describe(presses[skip]), runCs));
  }
  // Maps both arrows to one value, so that left and right count as the same control.
  const auto control = [](Button b) { return b == Button::Right ? Button::Left : b; };
  for (std::size_t first = 0; first < presses.size(); ++first) {
    // The next press of the same control must be of the same button: a right press between
    // two left presses is a turn, not a pause.
    std::size_t next = first + 1;
    while (next < presses.size() && control(presses[next].button) != control(presses[first].button)) ++next;
    // Without a release the first press already lasts to the end, so there is no pause to close.
    if (next >= presses.size() || presses[next].button != presses[first].button || !presses[first].until) continue;
    ScriptBuilder builder;
    for (std::size_t p = 0; p < presses.size(); ++p) {
      if (p == next) continue;
      // The first press takes over the end of the next, which is dropped: right 1.00-2.00 and
      // right 2.50-4.00 become right 1.00-4.00. Presses of other controls in between stay as they
      // were.
      builder.Hold(presses[p].button, presses[p].at, p == first ? presses[next].until : presses[p].until);
    }
    const std::string until = presses[next].until ? Seconds2(presses[next].until->Value()) + " s" : "the end";
    made.push_back(builder.Finish(Family::Solution,
                                  "solution with lines " + std::to_string(presses[first].line) + " and " +
                                      std::to_string(presses[next].line) + " merged: " +
                                      InputScript::ButtonName(presses[first].button) + " held " +
                                      Seconds2(presses[first].at.Value()) + " s to " + until,
                                  runCs));
  }
  return made;
}

// Writes the candidate as script text under two comment lines, cut off after untilCs. A button
// still held at the cut gets no release line.
std::string ShortcutFamilies::Text(const Candidate& candidate, const std::string& title, int untilCs) {
  std::string text = "# " + title + "\n# " + candidate.label + ", pushing every " + Cs(kPushEveryCs) + " s\n";
  const InputScript script = candidate.Script();
  for (const auto& event : script.Events()) {
    // Stopping at the first later event relies on Events() being in time order. The tolerance
    // keeps an event that falls exactly on untilCs.
    if (event.time.Value() * 100.0 > untilCs + 1e-6) break;
    text += Seconds2(event.time.Value()) + " " + InputScript::ButtonName(event.button) + " " +
            InputScript::ActionName(event.action) + "\n";
  }
  return text;
}

}  // namespace tandem
