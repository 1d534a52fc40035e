/*
 * Resolves a hole's exit reference to the target's id and world position, so that the escape
 * search can follow the hole without looking the object up again.
 */
#include "levelfile/HoleInKind.h"

#include <string>

#include "levelfile/KindReader.h"
#include "levelfile/LevelObjectDescription.h"
#include "levelfile/TiledProperties.h"

namespace tandem {

void HoleInKind::ReadHoleOut(const PropertyInput& input, Settings& settings) {
  const auto out = property_reader::Reference(input, "holeOut", true, "");
  if (out.object == nullptr) return;
  const LevelObjectKind kind = out.object->kind;
  // The kind is judged only when it is known, and the target is stored even after a report.
  if (out.kindKnown && kind != LevelObjectKind::HoleOut && kind != LevelObjectKind::Point) {
    input.Properties().Reporter().Report(
        "holeOut", "property holeOut must refer to a HoleOut or Point object, not to a " +
                       std::string(KindName(kind)) + " (object " + std::to_string(out.object->id) + ")");
  }
  settings.holeOut = out.object->id;
  settings.holeOutPosition = out.object->shape.centre;
}

}  // namespace tandem
