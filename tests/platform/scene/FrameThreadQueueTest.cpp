#include "platform/scene/FrameThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace tandem::platform {
namespace {

// A drain with nothing posted returns at once, without the lock: work posted from another
// thread must still run at the next drain, once, and work posted while draining must wait
// for the drain after.
TEST(FrameThreadQueue, WorkFromAnotherThreadRunsAtTheNextDrainOnce) {
  FrameThreadQueue queue;
  std::vector<int> ran;
  queue.Drain();
  std::thread worker([&] {
    queue.Post([&] { ran.push_back(1); });
    queue.Post([&] {
      ran.push_back(2);
      queue.Post([&] { ran.push_back(3); });
    });
  });
  worker.join();
  queue.Drain();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  queue.Drain();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  queue.Drain();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace tandem::platform
