#include "beside.h"

#include <pthread.h>
#include <sched.h>

#include <cstddef>

namespace zelkit {

void ProcessorChoice::MoveOffThisProcessor(std::thread& thread) {
  cpu_set_t others;
  CPU_ZERO(&others);
  if (sched_getaffinity(0, sizeof others, &others) != 0) return;
  const int cpu = sched_getcpu();
  if (cpu < 0 || cpu >= CPU_SETSIZE) return;
  const auto here = static_cast<std::size_t>(cpu);
  if (!CPU_ISSET(here, &others)) return;
  CPU_CLR(here, &others);
  if (CPU_COUNT(&others) == 0) return;  // one processor: nowhere to go
  moved_ = pthread_setaffinity_np(thread.native_handle(), sizeof others, &others) == 0;
}

void ProcessorChoice::GiveBack(std::thread& thread) {
  if (!moved_) return;
  moved_ = false;
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  // The calling thread's processors are those the new one inherited.
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  // A thread that has ended already has no processors to be given.
  pthread_setaffinity_np(thread.native_handle(), sizeof allowed, &allowed);
}

}  // namespace zelkit
