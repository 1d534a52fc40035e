/*
 * Works on the rule that level N sits at index N - 1 of content.levels and that an entry which
 * isn't Valid() is a number without a level. Describe turns such a list of numbers into words.
 */
#include "app/LevelNumbers.h"

#include "app/GameContent.h"

namespace tandem {

std::vector<int> LevelNumbers::Of(const GameContent& content) {
  std::vector<int> numbers;
  for (std::size_t i = 0; i < content.levels.size(); ++i)
    if (content.levels[i].Valid()) numbers.push_back(static_cast<int>(i) + 1);
  return numbers;
}

bool LevelNumbers::Has(const GameContent& content, int number) {
  // The range is tested before the index is formed: a number of 0 would wrap round to a huge
  // index.
  return number >= 1 && static_cast<std::size_t>(number) <= content.levels.size() &&
         content.levels[static_cast<std::size_t>(number) - 1].Valid();
}

std::string LevelNumbers::Describe(const std::vector<int>& numbers) {
  if (numbers.empty()) return "no levels";
  // Runs of three or more consecutive numbers read best as "A to B".
  std::vector<std::string> parts;
  // Expects ascending numbers. 1, 2, 3, 5, 6, 8 gives the parts "1 to 3", "5", "6" and "8", read
  // as "levels 1 to 3, 5, 6 and 8".
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    if (j - i >= 2) {
      parts.push_back(std::to_string(numbers[i]) + " to " + std::to_string(numbers[j]));
    } else {
      for (std::size_t k = i; k <= j; ++k) parts.push_back(std::to_string(numbers[k]));
    }
    i = j + 1;
  }
  std::string text = numbers.size() == 1 ? "level " : "levels ";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
    text += parts[i];
  }
  return text;
}

}  // namespace tandem
