/*
 * Makes each level's candidate scripts, plays them headless over the workers and turns the
 * outcomes into a verdict, a report and script files. Search fills each family's `played`,
 * PlayBatch runs those scripts and records the winners as indices into it, and FindSimplest then
 * picks one winner per family. A full search goes through these steps level by level, while a
 * firstWin search queues every level in one batch. The print and write functions only read a
 * finished result, so they can be called in any order after the search.
 */
#include "app/tools/ShortcutSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <tuple>

#include "app/runners/HeadlessRunner.h"
#include "app/runners/ParallelRuns.h"

namespace tandem {
namespace {

using Candidate = ShortcutFamilies::Candidate;
using Family = ShortcutFamilies::Family;

// The order of the queue and of the report's rows. Hold must stay ahead of Jumps, as a gate's
// group ends at its first win in list order.
constexpr std::array<Family, ShortcutFamilies::kFamilyCount> kFamilies{Family::Hold, Family::Jumps, Family::Random,
                                                                       Family::Solution};

std::string Percent(double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", share * 100.0);
  return text;
}

// Only makes the list of scripts; PlayBatch runs them. A level without a solution gets an empty
// Solution family, which later code treats as not played.
std::vector<Candidate> Play(Family family, const ShortcutSearch::Level& level, int runCs,
                            const ShortcutSearch::Options& options) {
  std::vector<Candidate> made;
  switch (family) {
    case Family::Hold: made = ShortcutFamilies::HoldArrow(runCs); break;
    case Family::Jumps: made = ShortcutFamilies::Jumps(runCs); break;
    case Family::Random:
      // The level number goes into the seed so that levels draw different scripts: seed 1 and
      // level 7 give 1000010. Large seeds simply wrap, as the arithmetic is unsigned.
      made = ShortcutFamilies::Random(runCs, options.budget.value_or(ShortcutSearch::kDefaultRandomScripts),
                                      options.seed * 1000003u + static_cast<std::uint64_t>(level.number));
      break;
    case Family::Solution:
      if (level.solution) made = ShortcutFamilies::Shortened(*level.solution, runCs);
      break;
  }
  // Cuts from the end, which is why the order of the grids matters: the coarse part comes first
  // and survives a small budget.
  if (options.budget && made.size() > static_cast<std::size_t>(*options.budget))
    made.resize(static_cast<std::size_t>(*options.budget));
  return made;
}

std::string Families(const std::vector<std::string>& names) {
  std::string text;
  // Three names give "a, b and c", two give "a and b", and one stands alone.
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return text;
}

std::string Seconds(double s) { return HeadlessRunner::FormatSeconds(platform::Seconds{s}); }

}  // namespace

// An empty answer means the level stands. Wins of the random and solution families are left out
// here, so they never make a level fall.
std::vector<std::string> ShortcutSearch::LevelResult::Caught() const {
  std::vector<std::string> caught;
  for (const Family f : {Family::Hold, Family::Jumps}) {
    const std::string name(ShortcutFamilies::Name(f));
    if (!Of(f).won.empty() && !notes.Allows(name)) caught.push_back(name);
  }
  return caught;
}

// Runs that failed stay in `played`, so they count in the divisor as not won: 30 wins of 2000 give
// 0.015. The early return avoids dividing zero by zero.
std::optional<double> ShortcutSearch::LevelResult::RandomShare() const {
  const FamilyResult& random = Of(Family::Random);
  if (random.played.empty()) return std::nullopt;
  return static_cast<double>(random.won.size()) / static_cast<double>(random.played.size());
}

namespace {

/// Plays every family's scripts of `batch` over the workers and fills in what won. In a
/// gate's search each level's hold and jumps runs are one group that ends at the first win
/// the level does not allow; its random runs and its solution's are groups of their own.
void PlayBatch(const GameContent& content, std::vector<ShortcutSearch::LevelResult*> batch,
               const ShortcutSearch::Options& options) {
  // One job. Its position in `runs` is the job number that the workers and the results share, and
  // `index` points into the family's `played`, which must not change until all jobs have run.
  struct Run {
    ShortcutSearch::LevelResult* level;
    Family family;
    std::size_t index;
    std::size_t group;
  };
  std::vector<Run> runs;
  // Hold and Jumps share kind 0, so a win in either can end both; Random is 1 and Solution is 2.
  const auto kindOf = [](Family f) -> std::size_t { return f == Family::Random ? 1 : f == Family::Solution ? 2 : 0; };
  for (std::size_t b = 0; b < batch.size(); ++b) {
    // Going by kind first keeps a group's runs next to each other, hold before jumps. The batch's
    // second level (b = 1) gets group 3 for hold and jumps, 4 for random and 5 for its solution.
    for (std::size_t kind = 0; kind < 3; ++kind) {
      for (const Family f : kFamilies) {
        if (kindOf(f) != kind) continue;
        const std::size_t count = batch[b]->families[static_cast<std::size_t>(f)].played.size();
        for (std::size_t i = 0; i < count; ++i) runs.push_back({batch[b], f, i, 3 * b + kind});
      }
    }
  }
  // Tells its outcome only through the returned string: "-" for a run that was not won, else the
  // time of the win, with "!" added when the level does not allow that family.
  const auto play = [&](std::size_t job) {
    const Run& r = runs[job];
    HeadlessRunner::Options run;
    run.level = r.level->number;
    run.script = r.level->families[static_cast<std::size_t>(r.family)].played[r.index].Script();
    run.limit = platform::Seconds{r.level->runCs / 100.0};
    run.seed = options.seed;
    run.endWhenDecided = true;
    const auto outcome = HeadlessRunner::Run(content, std::move(run));
    if (outcome.outcome != LevelSession::Outcome::Won) return std::string("-");
    char text[40];
    // Seventeen significant digits bring any double back unchanged, so the time read from the text
    // equals the one measured.
    std::snprintf(text, sizeof text, "%.17g", outcome.at.Value());
    // The same test as in Caught, made per run; the two must agree, or a gate would stop at a win
    // that does not make the level fall.
    const bool caught = (r.family == Family::Hold || r.family == Family::Jumps) &&
                        !r.level->notes.Allows(std::string(ShortcutFamilies::Name(r.family)));
    // "!": a way in the level does not allow, which settles a gate's verdict.
    return std::string(text) + (caught ? "!" : "");
  };
  // Both ways give one entry per job, in job order. Only MapUntil looks at the "!" and can leave
  // runs out.
  const auto ran = options.firstWin
                       ? ParallelRuns::MapUntil(
                             runs.size(), options.workers, play, [&runs](std::size_t job) { return runs[job].group; },
                             [](const std::string& value) { return !value.empty() && value.back() == '!'; })
                       : ParallelRuns::Map(runs.size(), options.workers, play);
  // Going in job order fills `won` with rising indices, and lets the first run left out see every
  // earlier win of its family.
  for (std::size_t job = 0; job < runs.size(); ++job) {
    const Run& r = runs[job];
    ShortcutSearch::FamilyResult& family = r.level->families[static_cast<std::size_t>(r.family)];
    if (!ran[job].ran) {
      // The runs of a family that were left out are its tail: what ran stays, in order.
      if (family.played.size() > r.index) {
        // Decided by this family's own wins: when a hold win keeps jumps from starting, jumps ends
        // with an empty `played` and false here. With index 12 the first left out, `played`
        // shrinks to 12, and the later ones fail the size test above.
        family.stoppedAtWin = !family.won.empty();
        family.played.resize(r.index);
      }
      continue;
    }
    // A failed run stays in `played` but is never a win, and its label is kept so that the report
    // can name the script.
    if (!ran[job].failure.empty()) {
      family.failures.push_back(family.played[r.index].label + ": " + ran[job].failure);
    } else if (ran[job].value != "-") {
      family.won.push_back(r.index);
      // Pushed together with the index above, so `won` and `wonAt` stay parallel. The parse stops
      // at a trailing "!", which a full search's strings can carry too.
      family.wonAt.push_back(std::strtod(ran[job].value.c_str(), nullptr));
    }
  }
}

// Needs `won` and `wonAt` complete. The answer is a position in `won`, not in `played`, and stays
// unset when nothing won.
void FindSimplest(ShortcutSearch::FamilyResult& family) {
  // Simplest: the fewest presses made before the win (a rhythm that wins on its third jump
  // is simpler than one that needs five), then the earliest first press.
  const auto key = [&family](std::size_t k) {
    const Candidate& c = family.played[family.won[k]];
    // An arrow from 0 s with jumps at 0.5, 1.5, 2.5 and 3.5 s that wins at 2.7 s counts 4 presses:
    // the last jump comes after the win. The tiny margin keeps a press made at the very moment of
    // the win.
    int presses = 0;
    for (const auto& hold : c.holds)
      presses += hold.button != InputScript::Button::Push && hold.at.Value() <= family.wonAt[k] + 1e-9;
    // The script's index comes last, so no two keys are equal and a tie goes to the earlier script
    // in the list.
    return std::make_tuple(presses, c.orderAt, family.won[k]);
  };
  for (std::size_t w = 0; w < family.won.size(); ++w)
    if (!family.simplest || key(w) < key(*family.simplest)) family.simplest = w;
}

}  // namespace

std::vector<ShortcutSearch::LevelResult> ShortcutSearch::Search(const GameContent& content,
                                                                const std::vector<Level>& levels,
                                                                const Options& options,
                                                                const std::function<void(const LevelResult&)>& onLevel) {
  // Sized once and never grown, as a gate's batch holds pointers to these elements while it runs.
  std::vector<LevelResult> results(levels.size());
  for (std::size_t l = 0; l < levels.size(); ++l) {
    const Level& level = levels[l];
    LevelResult& result = results[l];
    result.number = level.number;
    result.notes = level.notes;
    result.hasSolution = level.solution.has_value();
    // Set before any scripts are made: the families are built for this length and PlayBatch uses
    // it as each run's limit.
    result.runCs = ShortcutFamilies::RunLengthCs(level.solution ? &*level.solution : nullptr);
    // A full search is made level by level, so that its scripts need not all be held at
    // once and each level's report comes as soon as it is done.
    if (!options.firstWin) {
      // A family switched off keeps an empty `played`, so it adds no jobs and shows as "-" in the
      // summary.
      for (const Family f : kFamilies)
        if (options.families[static_cast<std::size_t>(f)])
          result.families[static_cast<std::size_t>(f)].played = Play(f, level, result.runCs, options);
      PlayBatch(content, {&result}, options);
      // Must come after the runs and before `onLevel`, whose report prints the simplest winner.
      for (FamilyResult& family : result.families) FindSimplest(family);
      if (onLevel) onLevel(result);
    }
  }
  if (options.firstWin) {
    // A gate's search is small: every level at once keeps every worker busy to the end.
    std::vector<LevelResult*> batch;
    // The loop above has already set every level's number, notes and run length, which making and
    // playing the scripts rely on.
    for (std::size_t l = 0; l < levels.size(); ++l) {
      for (const Family f : kFamilies)
        if (options.families[static_cast<std::size_t>(f)])
          results[l].families[static_cast<std::size_t>(f)].played = Play(f, levels[l], results[l].runCs, options);
      batch.push_back(&results[l]);
    }
    PlayBatch(content, batch, options);
    // Here `onLevel` is first called once the whole batch is done, still in the order of `levels`.
    for (LevelResult& result : results) {
      for (FamilyResult& family : result.families) FindSimplest(family);
      if (onLevel) onLevel(result);
    }
  }
  return results;
}

void ShortcutSearch::PrintLevel(const LevelResult& result, std::ostream& out) {
  const auto caught = result.Caught();
  out << "level " << result.number << " (runs of " << Seconds(result.runCs / 100.0) << " s, pushing every "
      << Seconds(ShortcutFamilies::kPushEveryCs / 100.0) << " s): ";
  if (!caught.empty()) {
    out << "FAILED, won by " << Families(caught) << '\n';
  } else {
    out << "ok";
    if (!result.notes.shortcutsAllowed.empty())
      out << " (allows " << Families(result.notes.shortcutsAllowed) << ": " << result.notes.shortcutsReason << ")";
    out << '\n';
  }
  for (const Family f : kFamilies) {
    const FamilyResult& family = result.Of(f);
    // Empty covers both a family switched off and one that a gate never started; neither gets a
    // row.
    if (family.played.empty()) {
      if (f == Family::Solution && !result.hasSolution) out << "  solution  none to shorten\n";
      continue;
    }
    char head[64];
    std::snprintf(head, sizeof head, "  %-9s %zu of %zu won", std::string(ShortcutFamilies::Name(f)).c_str(),
                  family.won.size(), family.played.size());
    out << head;
    // The share always has a value here, as families with nothing played were skipped above.
    if (f == Family::Random) out << " (" << Percent(*result.RandomShare()) << ")";
    if (family.stoppedAtWin) out << " (stopped at the first win)";
    if (family.simplest) {
      // Two steps: `simplest` picks a place in `won`, and that entry picks the script in `played`.
      const std::size_t w = *family.simplest;
      out << "; simplest: " << family.played[family.won[w]].label << ", won at " << Seconds(family.wonAt[w]) << " s";
    }
    out << '\n';
    // The random family's winners are a figure, not a list; the others each show a way in.
    if (f != Family::Random) {
      int listed = 0;
      for (std::size_t w = 0; w < family.won.size(); ++w) {
        if (family.simplest && w == *family.simplest) continue;
        // Reached only when one more winner is waiting. With 9 wins, the simplest and 5 others are
        // shown, and 9 - 1 - 5 = 3 are counted as more.
        if (listed == kListedWinners) {
          out << "            ... and " << family.won.size() - 1 - static_cast<std::size_t>(listed) << " more\n";
          break;
        }
        out << "            also " << family.played[family.won[w]].label << '\n';
        ++listed;
      }
    }
    for (const std::string& failure : family.failures) out << "  ERROR " << failure << '\n';
  }
}

void ShortcutSearch::PrintSummary(const std::vector<LevelResult>& results, std::ostream& out) {
  out << "\nlevel  hold        jumps       random              solution  verdict\n";
  std::vector<int> fallen;
  std::map<int, std::vector<double>> pages;
  int errors = 0;
  for (const LevelResult& result : results) {
    char line[160];
    // "-" means nothing was played, while "0/40" means forty scripts ran and none won.
    const auto cell = [&result](Family f) -> std::string {
      const FamilyResult& family = result.Of(f);
      if (family.played.empty()) return "-";
      return std::to_string(family.won.size()) + "/" + std::to_string(family.played.size());
    };
    std::string random = cell(Family::Random);
    if (const auto share = result.RandomShare()) {
      random += " " + Percent(*share);
      // Ten levels to a page: levels 1 to 10 go to page 0, and level 11 starts page 1, printed as
      // levels 11-20. Levels without random runs add nothing to the median.
      pages[(result.number - 1) / 10].push_back(*share);
    }
    const auto caught = result.Caught();
    std::string verdict = caught.empty() ? "ok" : "FAILED (" + Families(caught) + ")";
    if (caught.empty() && !result.notes.shortcutsAllowed.empty())
      verdict += " (allows " + Families(result.notes.shortcutsAllowed) + ")";
    if (!caught.empty()) fallen.push_back(result.number);
    for (const FamilyResult& family : result.families) errors += static_cast<int>(family.failures.size());
    std::snprintf(line, sizeof line, "%5d  %-10s  %-10s  %-18s  %-8s  %s\n", result.number,
                  cell(Family::Hold).c_str(), cell(Family::Jumps).c_str(), random.c_str(),
                  cell(Family::Solution).c_str(), verdict.c_str());
    out << line;
  }
  if (!pages.empty()) {
    out << "random-win share, median by page:";
    bool first = true;
    for (auto& [page, shares] : pages) {
      std::sort(shares.begin(), shares.end());
      const std::size_t n = shares.size();
      // `n` is never zero, since a page exists only once a share was added. Sorted shares of 1, 2,
      // 4 and 9 % give the mean of the middle two, 3 %.
      const double median = n % 2 == 1 ? shares[n / 2] : (shares[n / 2 - 1] + shares[n / 2]) / 2.0;
      out << (first ? " " : ", ") << "levels " << page * 10 + 1 << "-" << page * 10 + 10 << " " << Percent(median);
      first = false;
    }
    out << '\n';
  }
  if (errors > 0) out << errors << " runs did not finish (see ERROR above)\n";
  out << "levels won by a simple way they do not allow:";
  if (fallen.empty()) out << " none";
  for (std::size_t i = 0; i < fallen.size(); ++i) out << (i == 0 ? " " : ", ") << fallen[i];
  out << '\n';
}

// Stops at the first file that fails and leaves those already written in place. Files with the
// same names are replaced; others in the folder are not touched.
bool ShortcutSearch::WriteWinners(const LevelResult& result, const std::filesystem::path& folder, std::ostream& err) {
  std::error_code error;
  // The error is not looked at here: a folder that could not be made shows when the first file
  // fails to open.
  std::filesystem::create_directories(folder, error);
  for (const Family f : kFamilies) {
    const FamilyResult& family = result.Of(f);
    for (std::size_t w = 0; w < family.won.size(); ++w) {
      const std::size_t index = family.won[w];
      char name[64];
      // The number is the script's place in `played`, counted from 1 as in the title, so gaps are
      // normal: level 7's first hold script is level-07-hold-0001.txt.
      std::snprintf(name, sizeof name, "level-%02d-%s-%04zu.txt", result.number,
                    std::string(ShortcutFamilies::Name(f)).c_str(), index + 1);
      const std::string title = "level " + std::to_string(result.number) + ", " +
                                std::string(ShortcutFamilies::Name(f)) + " " + std::to_string(index + 1) + " of " +
                                std::to_string(family.played.size()) + ": won at " + Seconds(family.wonAt[w]) + " s";
      // Lines past the win change nothing; a tenth of a second more keeps the winning frame's.
      const int until = static_cast<int>(std::ceil(family.wonAt[w] * 100.0)) + 10;
      std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
      // A win at 3.217 s rounds up to 322 and gives 332, so lines up to 3.32 s are kept.
      file << ShortcutFamilies::Text(family.played[index], title, until);
      // A failed open leaves the stream in a failed state, so this one test covers that as well as
      // a failed write.
      if (!file) {
        err << "tandem: cannot write " << (folder / name).string() << '\n';
        return false;
      }
    }
  }
  return true;
}

}  // namespace tandem
