#include "large_pages.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
constexpr int kLargestFromHeap = 512 << 20;
// glibc reserves a thread's heap 64 MiB at a time, at addresses that are
// multiples of it, with its bookkeeping at the start.
constexpr std::size_t kHeapReserve = std::size_t{64} << 20;
// What is advised on a thread: what fits in its heap's first reservation.
constexpr std::size_t kThreadReserve = kHeapReserve - (std::size_t{4} << 20);

std::atomic<bool> large_pages_asked{false};

// A heap seldom begins on a large page: the stretch up to the first 2 MiB
// boundary can only be faulted in 4 KiB at a time, and a run's first blocks
// (the text read, the exact reading's list) would land there, several
// hundred faults. Each heap's stretch is taken by a block of its own that
// is kept for the life of the process and never touched past its header:
// it costs address space, not memory. A heap is padded once: a thread that
// takes over a heap another left finds its pad there.
// One pad for each reservation's stretch of the address space.
constexpr std::size_t kMaxPaddedHeaps = 64;
std::mutex pads_mutex;
std::array<void*, kMaxPaddedHeaps> heap_pads{};  // kept reachable, so no leak is reported
std::size_t padded_heaps = 0;

// glibc's blocks: a header of one word before each, sizes rounded up to 16.
constexpr std::size_t kBlockHeader = sizeof(std::size_t);

// Takes the bytes from start up to next_page, where start is where the
// heap's free end began (a block there was just handed back); a block served
// from elsewhere (a free list) is handed back.
void PadHeapTo(std::uintptr_t start, std::uintptr_t next_page) {
  const std::size_t stretch = next_page - start;
  if (stretch < 64 * 1024) return;  // a few pages: not worth a block
  const std::lock_guard<std::mutex> lock(pads_mutex);
  if (padded_heaps == heap_pads.size()) return;
  const auto same_heap = [start](const void* pad) {
    return reinterpret_cast<std::uintptr_t>(pad) / kHeapReserve == start / kHeapReserve;
  };
  if (std::any_of(heap_pads.begin(), heap_pads.begin() + padded_heaps, same_heap)) return;
  void* pad = std::malloc(stretch - kBlockHeader);
  if (reinterpret_cast<std::uintptr_t>(pad) != start) {
    std::free(pad);
    return;
  }
  heap_pads[padded_heaps++] = pad;
}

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
  if (end > first_page) PadHeapTo(start, first_page);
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
