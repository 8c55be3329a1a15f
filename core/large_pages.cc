#include "large_pages.h"

#include <malloc.h>
#include <sys/mman.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
constexpr int kLargestFromHeap = 512 << 20;
// A thread's heap is reserved 64 MiB at a time, its bookkeeping at the
// start: what fits in the first reservation.
constexpr std::size_t kThreadReserve = std::size_t{60} << 20;

std::atomic<bool> large_pages_asked{false};

// Takes reserve_bytes from the calling thread's heap, asks for large pages
// on it, and hands it back. Nothing is touched but the block's header, and
// with the trim threshold above it the heap keeps the room.
void AdviseLargePages(std::size_t reserve_bytes) {
  void* block = std::malloc(reserve_bytes);
  if (block == nullptr) return;
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first_page = (start + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t end = (start + reserve_bytes) & ~(kLargePage - 1);
  if (end > first_page) {
    // Advice only: a system without transparent huge pages declines it.
    madvise(reinterpret_cast<void*>(first_page), end - first_page, MADV_HUGEPAGE);
  }
  std::free(block);
}

}  // namespace

void UseLargePagesForHeap(std::size_t reserve_bytes) {
  // Every block below 512 MiB comes from the heap, and what is freed stays
  // there for the next stage instead of going back to the system, to be
  // touched afresh.
  mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);
  mallopt(M_TRIM_THRESHOLD, 2 * kLargestFromHeap);
  // Grow the heap once (reserve_bytes is below that), ask for large pages on
  // it, and hand it back to the allocator. Pages are faulted in as the run
  // uses them, 2 MiB at a time.
  AdviseLargePages(reserve_bytes);
  large_pages_asked = true;
}

void UseLargePagesForThisThread() {
  if (large_pages_asked) AdviseLargePages(kThreadReserve);
}

}  // namespace zelkit
