#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "levelfile/LevelProblem.h"

namespace tandem {

/// Adds problems about one map, or about one object of it, to a shared list.
class LevelProblemReporter {
 public:
  /// Reports problems of the whole map `fileName` into `problems`, which must outlive it.
  LevelProblemReporter(std::vector<LevelProblem>& problems, std::string fileName);

  /// A reporter into the same list about object `id` named `name`.
  [[nodiscard]] LevelProblemReporter ForObject(int id, std::string name) const;

  void Report(std::string field, std::string text) const;

  /// Problems in the list so far, of every reporter into it.
  [[nodiscard]] std::size_t Count() const { return problems_->size(); }

  [[nodiscard]] const std::string& FileName() const { return fileName_; }

  /// `value` as problem texts show numbers: at most 6 significant digits, e.g. "23.1111".
  [[nodiscard]] static std::string Number(double value);

 private:
  std::vector<LevelProblem>* problems_;
  std::string fileName_;
  int objectId_ = 0;
  std::string objectName_;
};

}  // namespace tandem
