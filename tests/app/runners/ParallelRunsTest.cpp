/*
 * Runs numbered jobs on several workers through ParallelRuns::Map and checks that result i belongs
 * to job i. Each result carries a value and a failure text, which is empty when the job went well.
 * A job that ends its process must spoil its own entry and no other.
 */
#include "app/runners/ParallelRuns.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace tandem {
namespace {

// Uneven jobs, so that the workers finish out of order and the results must be put back.
std::string Uneven(std::size_t i) {
  std::string value = "job " + std::to_string(i) + ":";
  // The lengths jump about: jobs 0 to 3 add 0, 2919, 838 and 3757 letters.
  for (std::size_t k = 0; k < (i * 7919) % 5000; ++k) value += static_cast<char>('a' + (i + k) % 26);
  return value;
}

TEST(ParallelRuns, ResultsComeBackInJobOrderForAnyNumberOfWorkers) {
  std::vector<ParallelRuns::Result> one;
  for (const int workers : {1, 3, 8}) {
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{57}}) {
      const auto results = ParallelRuns::Map(count, workers, Uneven);
      ASSERT_EQ(results.size(), count);
      for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(results[i].value, Uneven(i)) << workers << " workers, job " << i;
        EXPECT_EQ(results[i].failure, "");
      }
    }
  }
}

// 300000 bytes exceed the usual pipe capacity of 64 KiB, so the results have to be read while the
// jobs are still writing. The added i gives each job its own length.
TEST(ParallelRuns, AResultLargerThanAPipeArrivesWhole) {
  const auto results = ParallelRuns::Map(6, 3, [](std::size_t i) { return std::string(300000 + i, 'x'); });
  for (std::size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i].value.size(), 300000 + i);
}

TEST(ParallelRuns, AJobThatEndsItsProcessFailsAloneAndTheOthersFinish) {
  const auto results = ParallelRuns::Map(20, 4, [](std::size_t i) {
    if (i == 5) std::abort();
    // _exit skips the exit handlers and ends the process with status 3, unlike abort, which ends
    // it by a signal.
    if (i == 11) ::_exit(3);
    return std::to_string(i);
  });
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (i == 5 || i == 11) continue;
    EXPECT_EQ(results[i].value, std::to_string(i));
    EXPECT_EQ(results[i].failure, "");
  }
  EXPECT_NE(results[5].failure.find("the run crashed (signal"), std::string::npos) << results[5].failure;
  EXPECT_EQ(results[11].failure, "the run ended its process with status 3");
}

}  // namespace
}  // namespace tandem
