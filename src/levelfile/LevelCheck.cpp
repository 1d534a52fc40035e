#include "levelfile/LevelCheck.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_set>

#include "levelfile/EscapeCheck.h"
#include "levelfile/LevelDescription.h"
#include "levelfile/LevelFolder.h"
#include "levelfile/LevelProblem.h"
#include "levelfile/TiledLevelReader.h"

namespace tandem {
namespace {

constexpr std::string_view kPrefix = "level-";
constexpr std::string_view kExtension = ".tmj";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A portal reaches the screen edge only when it is restarted at the level start, which a
// map's own obstacles list may leave out. A designer who writes that list to hold back one
// obstacle rarely means to keep a portal where it is drawn.
void WarnOfPortalsLeftOut(const std::string& fileName, const LevelDescription& level, std::ostream& out) {
  const std::unordered_set<int> listed(level.obstacles.begin(), level.obstacles.end());
  for (const LevelObjectDescription& object : level.objects) {
    if (object.kind != LevelObjectKind::Portal || listed.contains(object.id)) continue;
    out << LevelProblem{fileName, object.id, object.name, "obstacles",
                        "a portal left out of the map's obstacles list stays where it is drawn instead of standing "
                        "beyond the screen edge; add its id to the list"}
               .ToString("warning")
        << '\n';
  }
}

// "level-9" < "level-10" < "level-10b": digit runs compare by value, the rest by character.
bool LevelOrder(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      std::size_t endA = i;
      std::size_t endB = j;
      while (endA < a.size() && IsDigit(a[endA])) ++endA;
      while (endB < b.size() && IsDigit(b[endB])) ++endB;
      // Leading zeros are dropped from both runs, but the last digit stays, so "000" is compared
      // as "0".
      std::string_view runA = std::string_view(a).substr(i, endA - i);
      std::string_view runB = std::string_view(b).substr(j, endB - j);
      while (runA.size() > 1 && runA.front() == '0') runA.remove_prefix(1);
      while (runB.size() > 1 && runB.front() == '0') runB.remove_prefix(1);
      // Without leading zeros the longer run is the larger number, so 9 comes before 10. Nothing
      // is converted to an integer, so a long run cannot overflow.
      if (runA.size() != runB.size()) return runA.size() < runB.size();
      if (runA != runB) return runA < runB;
      i = endA;
      j = endB;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  // At least one name is used up here, and the shorter remainder goes first: level-10 before
  // level-10b.
  if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
  // Names that match by value, such as level-01 and level-1, still need a fixed order; the plain
  // comparison puts level-01 first.
  return a < b;
}

}  // namespace

std::vector<std::filesystem::path> LevelCheck::FindLevelFiles(
    const std::filesystem::path& directory) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() > kPrefix.size() + kExtension.size() && name.starts_with(kPrefix) &&
        name.ends_with(kExtension) && it->is_regular_file(error)) {
      files.push_back(it->path());
    }
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return LevelOrder(a.filename().string(), b.filename().string());
  });
  return files;
}

namespace {

/// Prints what is wrong with `file`, or "ok NAME" and `then` when nothing is; false on a problem.
bool CheckOne(const std::filesystem::path& file, std::string_view then, std::ostream& out) {
  const LevelReadResult result = TiledLevelReader::ReadFile(file);
  if (!result.problems.empty()) {
    for (const LevelProblem& problem : result.problems) out << problem.ToString() << '\n';
    return false;
  }
  out << "ok " << file.filename().string() << then << '\n';
  // Only a warning: the search is rough, and a designer may mean a way out.
  if (const auto out_at = EscapeCheck::FindWayOut(*result.level)) {
    char where[64];
    std::snprintf(where, sizeof where, "(%.1f, %.1f)", static_cast<double>(out_at->x), static_cast<double>(out_at->y));
    out << "warning " << file.filename().string() << ": a character can get out of the level near " << where
        << "; close that edge with a wall or floor, or a barrier below\n";
  }
  WarnOfPortalsLeftOut(file.filename().string(), *result.level, out);
  return true;
}

}  // namespace

int LevelCheck::Run(const std::vector<std::filesystem::path>& files, std::ostream& out) {
  if (files.empty()) {
    out << "error: no level files to check\n";
    return kProblems;
  }
  int code = kAllGood;
  for (const std::filesystem::path& file : files)
    if (!CheckOne(file, "", out)) code = kProblems;
  return code;
}

int LevelCheck::RunDirectory(const std::filesystem::path& directory, std::ostream& out) {
  // What the game's loader does with the folder, file by file: played as level N,
  // skipped, or refused (the game would not start).
  const auto plan = LevelFolder::Plan(directory);
  int code = kAllGood;
  bool played = false;
  for (const LevelFolder::Entry& entry : plan) {
    if (entry.verdict != LevelFolder::Verdict::Played) {
      out << entry.why << '\n';
      if (entry.verdict == LevelFolder::Verdict::Refused) code = kProblems;
      continue;
    }
    played = true;
    if (!CheckOne(entry.file, ": played as level " + std::to_string(entry.number), out)) code = kProblems;
  }
  if (!played) {
    out << "error " << directory.string() << ": no level-*.tmj files\n";
    return kProblems;
  }
  return code;
}

}  // namespace tandem
