/*
 * Decides from names and file types what becomes of a folder's level files. Plan numbers the
 * regular files in level order, the first name to claim a number keeping it, then appends the
 * entries that are not regular files.
 */
#include "levelfile/LevelFolder.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <system_error>

#include "levelfile/LevelCheck.h"
#include "platform/storage/FileRule.h"

namespace tandem {

std::optional<int> LevelFolder::NumberOf(std::string_view name) {
  constexpr std::string_view kPrefix = "level-";
  constexpr std::string_view kExtension = ".tmj";
  if (!name.starts_with(kPrefix) || !name.ends_with(kExtension)) return std::nullopt;
  // Prefix and extension cannot overlap, so a name that passed both tests has at least 10
  // characters and this length never wraps below zero.
  const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kExtension.size());
  // Eight digits fit an int; leading zeros count towards them.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // from_chars stops at the first character that is no digit, so "10b" parses as 10 and only the
  // end test rejects it.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  // Also drops a negative number, which from_chars accepts: "level--5.tmj" gives −5.
  if (number < 1 || number > kMaxNumber) return std::nullopt;
  return number;
}

std::vector<LevelFolder::Entry> LevelFolder::Plan(const std::filesystem::path& folder) {
  std::vector<Entry> plan;
  std::map<int, std::string> firstOfNumber;
  for (const auto& file : LevelCheck::FindLevelFiles(folder)) {
    Entry entry;
    entry.file = file;
    const std::string name = file.filename().string();
    const auto number = NumberOf(name);
    if (!number) {
      entry.why = "note " + name + ": not played; a level's file is named level-N.tmj, N from 1 to " +
                  std::to_string(kMaxNumber);
    } else if (const auto [first, fresh] = firstOfNumber.emplace(*number, name); !fresh) {
      // emplace kept the earlier name, which the message quotes. level-01.tmj sorts before
      // level-1.tmj, so the latter is refused.
      entry.verdict = Verdict::Refused;
      entry.number = *number;
      entry.why = "error " + name + ": level " + std::to_string(*number) + " is also " + first->second;
    } else {
      entry.verdict = Verdict::Played;
      entry.number = *number;
    }
    plan.push_back(std::move(entry));
  }
  // A FIFO, device or folder of a level's name is never opened: the game goes on without it.
  std::vector<Entry> others;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with("level-") || !name.ends_with(".tmj")) continue;
    if (const auto problem = platform::FileRule::CheckAbsentOrRegular(it->path(), platform::FileKind::Level);
        problem && problem->what == platform::FileRule::Problem::What::NotRegular) {
      others.push_back({it->path(), Verdict::Skipped, 0, "note " + name + ": not played; " + problem->reason});
    }
  }
  // Directory order is unspecified; sorting by path keeps the notes stable, though level-10 comes
  // before level-9 here.
  std::sort(others.begin(), others.end(), [](const Entry& a, const Entry& b) { return a.file < b.file; });
  plan.insert(plan.end(), others.begin(), others.end());
  return plan;
}

}  // namespace tandem
