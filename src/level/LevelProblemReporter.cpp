/*
 * Appends level problems to the caller's list, stamped with file and object.
 */
#include "level/LevelProblemReporter.h"

#include <utility>

namespace tandem {

// `problems` must outlive this reporter and every copy ForObject makes.
LevelProblemReporter::LevelProblemReporter(std::vector<LevelProblem>& problems,
                                           std::string fileName)
    : problems_(&problems), fileName_(std::move(fileName)) {}

LevelProblemReporter LevelProblemReporter::ForObject(int id, std::string name) const {
  // The copy shares the list pointer, so both append to one list.
  LevelProblemReporter object = *this;
  object.objectId_ = id;
  object.objectName_ = std::move(name);
  return object;
}

void LevelProblemReporter::Report(std::string field, std::string text) const {
  problems_->push_back({fileName_, objectId_, objectName_, std::move(field), std::move(text)});
}

}  // namespace tandem
