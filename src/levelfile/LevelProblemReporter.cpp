/*
 * Appends problems to a list owned by the caller, stamping each with the file and object the
 * reporter stands for.
 */
#include "levelfile/LevelProblemReporter.h"

#include <iomanip>
#include <locale>
#include <sstream>
#include <utility>

namespace tandem {

LevelProblemReporter::LevelProblemReporter(std::vector<LevelProblem>& problems,
                                           std::string fileName)
    : problems_(&problems), fileName_(std::move(fileName)) {}

LevelProblemReporter LevelProblemReporter::ForObject(int id, std::string name) const {
  // The copy keeps the same list pointer, so its problems also show in the original's Count.
  LevelProblemReporter object = *this;
  object.objectId_ = id;
  object.objectName_ = std::move(name);
  return object;
}

std::string LevelProblemReporter::Number(double value) {
  std::ostringstream out;
  // The classic locale keeps the decimal separator a point whatever the global locale is.
  out.imbue(std::locale::classic());
  out << std::setprecision(6) << value;
  return out.str();
}

void LevelProblemReporter::Report(std::string field, std::string text) const {
  problems_->push_back({fileName_, objectId_, objectName_, std::move(field), std::move(text)});
}

}  // namespace tandem
