/*
 * Finds map objects by id, scanning in file order.
 */
#include "level/LevelDescription.h"

#include <algorithm>

namespace tandem {

const LevelObjectDescription* LevelDescription::FindObject(int id) const {
  const auto found = std::ranges::find(objects, id, &LevelObjectDescription::id);
  // Points into `objects`; invalid once that vector reallocates.
  return found == objects.end() ? nullptr : &*found;
}

}  // namespace tandem
