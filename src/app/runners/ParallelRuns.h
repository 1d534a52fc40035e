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
    /// False for a job left out because an earlier one ended the search.
    bool ran = true;
  };
  using Job = std::function<std::string(std::size_t index)>;
  /// Whether a job's result makes the later jobs of its group unneeded (a search that found
  /// what it sought).
  using EndsGroup = std::function<bool(const std::string& value)>;
  /// The group of job i; jobs of a group are contiguous, and groups numbered from 0 in order.
  using GroupOf = std::function<std::size_t(std::size_t index)>;

  /// Workers to use when none are asked for: the machine's cores (at least 1).
  [[nodiscard]] static int DefaultWorkers();

  /// Runs job(0) … job(count − 1) on up to `workers` workers; result i is job i's. One
  /// worker runs every job in this process, in order (as under a debugger). A worker that
  /// dies fails the job it was running; the other workers carry on with the rest.
  [[nodiscard]] static std::vector<Result> Map(std::size_t count, int workers, const Job& job);
  /// As Map, but in each group no job after the first whose result `endsGroup` accepts:
  /// those come back with `ran` false. Jobs are taken in order, so that first one and every
  /// job of its group before it always run, and the results are the same for any number of
  /// workers.
  [[nodiscard]] static std::vector<Result> MapUntil(std::size_t count, int workers, const Job& job,
                                                    const GroupOf& groupOf, const EndsGroup& endsGroup);
};

}  // namespace tandem
