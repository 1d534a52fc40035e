/*
 * Finds a level's map by the number in its file name and copies out its notes on shortcuts and on
 * a missing solution.
 */
#include "app/tools/ProvingNotes.h"

#include <algorithm>

#include "app/LevelNumbers.h"
#include "levelfile/LevelCheck.h"
#include "levelfile/TiledLevelReader.h"

namespace tandem {

ProvingNotes ProvingNotes::Of(const std::filesystem::path& levelsFolder, int number) {
  ProvingNotes notes;
  for (const auto& file : LevelCheck::FindLevelFiles(levelsFolder)) {
    if (LevelNumbers::FromFileName(file.filename().string()) != number) continue;
    const auto read = TiledLevelReader::ReadFile(file);
    // The first file with the number decides; if it cannot be read, the notes stay empty.
    if (!read.level) break;
    notes.shortcutsAllowed = read.level->shortcutsAllowed;
    notes.shortcutsReason = read.level->shortcutsReason;
    notes.unsolved = read.level->unsolved;
    break;
  }
  return notes;
}

// Matches the exact name; an empty list allows nothing.
bool ProvingNotes::Allows(const std::string& family) const {
  return std::find(shortcutsAllowed.begin(), shortcutsAllowed.end(), family) != shortcutsAllowed.end();
}

}  // namespace tandem
