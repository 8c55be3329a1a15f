// Work on a thread of its own beside the caller's.
#include "beside.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zelkit {
namespace {

// The processors the calling thread may run on.
std::size_t AllowedProcessors() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
  return static_cast<std::size_t>(CPU_COUNT(&allowed));
}

// A new thread is not left queued behind its caller on one processor: it
// starts on the others, and may use all of them again once it is waited for.
TEST(Beside, StartsOffTheCallersProcessorAndHasThemAllOnceTaken) {
  const std::size_t allowed = AllowedProcessors();
  if (allowed < 2) GTEST_SKIP() << "one processor: nowhere else to start";
  // Read after the thread was started, before it is taken.
  std::promise<void> go;
  std::shared_future<void> released = go.get_future().share();
  std::promise<std::size_t> seen;
  std::future<std::size_t> seen_at_start = seen.get_future();
  Beside<bool> at_start([released, &seen] {
    released.wait();
    seen.set_value(AllowedProcessors());
    return true;
  });
  go.set_value();
  EXPECT_EQ(seen_at_start.get(), allowed - 1);
  EXPECT_TRUE(at_start.Take());

  Beside<bool> once_taken([allowed] {
    for (int tries = 0; tries < 10'000; ++tries) {
      if (AllowedProcessors() == allowed) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  });
  EXPECT_TRUE(once_taken.Take());
}

TEST(Beside, GivesWhatTheWorkThrowsAndWaitsForWorkNeverTaken) {
  Beside<int> failing([]() -> int { throw std::runtime_error("no reading"); });
  EXPECT_THROW(failing.Take(), std::runtime_error);

  std::atomic<bool> done{false};
  {
    Beside<bool> untaken([&done] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      done = true;
      return true;
    });
  }
  EXPECT_TRUE(done);
}

// Two threads share the pieces: each runs once, on whichever thread took it,
// and none before the share is opened.
TEST(WorkShare, RunsEachPieceOnceAndNoneBeforeItIsOpen) {
  constexpr std::size_t kPieces = 2'000;
  std::vector<std::atomic<int>> runs(kPieces);
  WorkShare share;
  for (std::size_t i = 0; i < kPieces; ++i) {
    share.Add([&runs, i] { ++runs[i]; });
  }
  share.RunWhatIsLeft();
  for (const std::atomic<int>& run : runs) ASSERT_EQ(run, 0);

  Beside<bool> other([&share] {
    while (!share.IsOpen()) std::this_thread::yield();
    share.RunWhatIsLeft();
    return true;
  });
  share.Open();
  share.RunWhatIsLeft();
  EXPECT_TRUE(other.Take());
  share.RunWhatIsLeft();  // nothing is left to run twice
  for (std::size_t i = 0; i < kPieces; ++i) EXPECT_EQ(runs[i], 1) << "piece " << i;
}

}  // namespace
}  // namespace zelkit
