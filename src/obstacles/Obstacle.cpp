/*
 * Logs an error that names the kind, the operation and the object, then returns, so play goes on.
 */
#include "obstacles/Obstacle.h"

#include <string>

#include "platform/scene/Runtime.h"

namespace tandem {

void Obstacle::ReportNotImplemented(std::string_view kind, std::string_view operation) const {
  runtime().Logger().Error(std::string(kind) + "." + std::string(operation) + " is not implemented (object \"" +
                           gameObject().Name() + "\")");
}

}  // namespace tandem
