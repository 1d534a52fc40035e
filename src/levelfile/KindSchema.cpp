/*
 * Gives each property type the word that the designer's table prints, or "?" for a value outside
 * the enumerators.
 */
#include "levelfile/KindSchema.h"

namespace tandem {

std::string_view TiledTypeName(TiledType type) {
  switch (type) {
    case TiledType::Bool:
      return "bool";
    case TiledType::Float:
      return "float";
    case TiledType::String:
      return "string";
    case TiledType::Object:
      return "object";
  }
  return "?";
}

}  // namespace tandem
