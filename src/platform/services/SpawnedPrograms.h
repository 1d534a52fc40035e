#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tandem::platform {

/// Programs the game starts and does not wait for (the desktop's opener of a store
/// page), reaped as soon as each has ended, so that none lingers as a zombie while the
/// game runs. Those still running when the game ends are left to finish on their own.
class SpawnedPrograms {
 public:
  SpawnedPrograms() = default;
  ~SpawnedPrograms();
  SpawnedPrograms(const SpawnedPrograms&) = delete;
  SpawnedPrograms& operator=(const SpawnedPrograms&) = delete;

  /// Starts `program` (looked up on PATH) with `arguments`, directly, never through a
  /// shell. Its process id, or nullopt when it could not be started.
  std::optional<int> Start(const std::string& program, const std::vector<std::string>& arguments);
  /// Reaps every started program that has ended; costs nothing while none runs.
  void Reap();
  /// Started programs not yet seen to end.
  [[nodiscard]] std::size_t Running() const { return running_.size(); }

 private:
  std::vector<int> running_;
};

}  // namespace tandem::platform
