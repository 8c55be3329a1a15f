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
#endif

#include "large_pages.h"

namespace zelkit {

// From this many code units (about 1,300 claims), reading a text takes a
// few milliseconds: a thread of its own for part of the work saves more
// than starting it costs. A shorter text is read on the caller's thread.
constexpr std::size_t kWorthAThreadFrom = 64 * 1024;

template <typename Result>
class Beside {
 public:
  explicit Beside(std::function<Result()> work) : work_(std::move(work)) {
#ifndef __EMSCRIPTEN__
    try {
      result_ = std::async(std::launch::async, [work = work_] {
        UseLargePagesForThisThread();
        return work();
      });
    } catch (const std::system_error&) {
      // No thread to be had: done when taken.
    }
#endif
  }

  Result Take() {
#ifndef __EMSCRIPTEN__
    if (result_.valid()) return result_.get();
#endif
    return work_();
  }

 private:
  std::function<Result()> work_;
#ifndef __EMSCRIPTEN__
  std::future<Result> result_;
#endif
};

}  // namespace zelkit
