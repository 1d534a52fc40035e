#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tandem {

/// Runs many independent jobs (headless level runs) over the machine's cores and hands
/// back their results in job order, so that what a tool prints is the same for any number
/// of workers.
///
/// Workers are child processes, not threads: a game run keeps its managers in class-wide
/// slots, so two runs must never share an address space. Each worker is forked from the
/// caller after the content is loaded and takes jobs one at a time from a shared counter;
/// a job returns its result as text, which goes back through a pipe.
class ParallelRuns {
 public:
  struct Result {
    /// The job's own result; empty when it failed.
    std::string value;
    /// Empty when the job finished; otherwise what ended it, e.g. "the run crashed (signal 11)".
    std::string failure;
  };
  using Job = std::function<std::string(std::size_t index)>;

  /// Workers to use when none are asked for: the machine's cores (at least 1).
  [[nodiscard]] static int DefaultWorkers();

  /// Runs job(0) … job(count − 1) on up to `workers` workers; result i is job i's. One
  /// worker runs every job in this process, in order (as under a debugger). A worker that
  /// dies fails the job it was running; the other workers carry on with the rest.
  [[nodiscard]] static std::vector<Result> Map(std::size_t count, int workers, const Job& job);
};

}  // namespace tandem
