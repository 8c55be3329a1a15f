// The heap on large pages, in a process of its own: asking for them changes
// how the whole process allocates.
#include "large_pages.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>

#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;

struct FreeBlock {
  void operator()(void* block) const { std::free(block); }
};

// How much of a fresh block of one MiB lies before the next large page
// (0: it starts on one): a run's first long text goes where this goes.
std::uintptr_t BytesBeforeALargePage() {
  const std::unique_ptr<void, FreeBlock> block(std::malloc(std::size_t{1} << 20));
  const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(block.get()) % kLargePage;
  return offset == 0 ? 0 : kLargePage - offset;
}

// A heap whose free end lies this close before a large page is left as it is.
constexpr std::uintptr_t kFewPages = 64 * 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kGlibcHeap = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kGlibcHeap = false;
#else
constexpr bool kGlibcHeap = true;
#endif
#else
constexpr bool kGlibcHeap = true;
#endif

// The stretch before a heap's first 2 MiB boundary is faulted in 4 KiB at a
// time; the blocks of a run start past it, on the main thread and on a
// thread the run starts.
TEST(LargePagesTest, BlocksStartOnALargePage) {
  if (!kGlibcHeap) GTEST_SKIP() << "the sanitizer's allocator places blocks its own way";
  UseLargePagesForHeap(std::size_t{64} << 20);
  EXPECT_LT(BytesBeforeALargePage(), kFewPages);
  std::uintptr_t on_thread = kLargePage;
  std::thread([&] {
    UseLargePagesForThisThread();
    on_thread = BytesBeforeALargePage();
  }).join();
  EXPECT_LT(on_thread, kFewPages);
}

// A thread that a run starts later takes a heap that an earlier one left:
// its stretch was taken then, and is not taken again at each run (the
// window starts such a thread at each click).
TEST(LargePagesTest, ThreadsThatReuseAHeapTakeNothingMore) {
  if (!kGlibcHeap) GTEST_SKIP() << "the sanitizer's allocator places blocks its own way";
  UseLargePagesForHeap(std::size_t{64} << 20);
  const auto run_a_thread = [] {
    std::thread([] {
      UseLargePagesForThisThread();
      const std::unique_ptr<void, FreeBlock> block(std::malloc(std::size_t{1} << 20));
    }).join();
  };
  run_a_thread();
  const std::size_t in_use = mallinfo2().uordblks;
  for (int run = 0; run < 20; ++run) run_a_thread();
  EXPECT_LT(mallinfo2().uordblks, in_use + (std::size_t{1} << 20));
}

}  // namespace
}  // namespace zelkit
