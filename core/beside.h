// Work begun on a thread of its own, for the runs that read a long text
// in two parts at once:
//
//   Beside<ExactReading> exact([&] { return ReadExactly(text, limits); });
//   ...                       // meanwhile, on this thread
//   ExactReading reading = exact.Take();
//
// When no thread can be had, or the page's WebAssembly (built without
// threads) has none, the work is done on the caller's thread when taken.
// Destroyed before it is taken (the caller threw), a Beside waits for its
// thread, so that what the work reads outlives it.
#pragma once

#include <cstddef>
#include <functional>
#include <system_error>
#include <utility>
#ifndef __EMSCRIPTEN__
#include <future>
#include <thread>
#endif

#include "large_pages.h"

namespace zelkit {

// From this many code units (about 1,300 claims), reading a text takes a
// few milliseconds: a thread of its own for part of the work saves more
// than starting it costs. A shorter text is read on the caller's thread.
constexpr std::size_t kWorthAThreadFrom = 64 * 1024;

#ifndef __EMSCRIPTEN__
// A new thread is queued on the processor of the thread that started it, and
// waits there until the scheduler moves it: with both busy from the start,
// that took several milliseconds in half the runs on a two-core machine,
// the two halves of the work taking turns on one core. The thread is sent
// to the other processors the caller may use, and given back all of them
// when the caller waits for it.
class ProcessorChoice {
 public:
  // Moves thread off the calling thread's processor, where another is allowed.
  void MoveOffThisProcessor(std::thread& thread);
  // Gives thread back every processor it was allowed at the start.
  void GiveBack(std::thread& thread);

 private:
  bool moved_ = false;
};
#endif

template <typename Result>
class Beside {
 public:
  explicit Beside(std::function<Result()> work) : work_(std::move(work)) {
#ifndef __EMSCRIPTEN__
    std::packaged_task<Result()> task([work = work_] {
      UseLargePagesForThisThread();
      return work();
    });
    result_ = task.get_future();
    try {
      thread_ = std::thread(std::move(task));
      processors_.MoveOffThisProcessor(thread_);
    } catch (const std::system_error&) {
      // No thread to be had: done when taken.
      result_ = {};
    }
#endif
  }

  Beside(const Beside&) = delete;
  Beside& operator=(const Beside&) = delete;

  ~Beside() {
#ifndef __EMSCRIPTEN__
    if (thread_.joinable()) thread_.join();
#endif
  }

  Result Take() {
#ifndef __EMSCRIPTEN__
    if (result_.valid()) {
      processors_.GiveBack(thread_);
      return result_.get();
    }
#endif
    return work_();
  }

 private:
  std::function<Result()> work_;
#ifndef __EMSCRIPTEN__
  std::future<Result> result_;
  std::thread thread_;
  ProcessorChoice processors_;
#endif
};

}  // namespace zelkit
