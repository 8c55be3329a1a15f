// What the library must not do, one line of each, for the check that
// looks for it to show that it finds them. Never compiled.
#include <emmintrin.h>
#include <immintrin.h>
#include <tmmintrin.h>
#include <thread>
void TakesTheHost() {
  std::thread([] {}).detach();
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  madvise(nullptr, 0, MADV_HUGEPAGE);
  sched_setaffinity(0, 0, nullptr);
  pthread_setaffinity_np(pthread_self(), 0, nullptr);
  if (__builtin_cpu_supports("ssse3")) return;
}
