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

#include <atomic>
#include <cstddef>
#include <functional>
#include <system_error>
#include <utility>
#include <vector>
#ifndef __EMSCRIPTEN__
#include <future>
#include <thread>
#endif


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
    std::packaged_task<Result()> task(work_);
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

// Pieces of work that two threads share, each running the next piece no
// thread has taken yet until none is left:
//
//   WorkShare share;
//   share.Add([&] { ... });        // each piece writes to a place of its own
//   share.Open();                  // from now on the pieces may be taken
//   share.RunWhatIsLeft();         // on either thread
//
// A thread that asks before Open() gets none. Each piece keeps what it makes
// apart from the others, and the caller joins them in the pieces' order, so
// the result does not depend on which thread ran which. What a piece makes
// is the caller's to read once both threads are done with the share.
class WorkShare {
 public:
  void Add(std::function<void()> piece) { pieces_.push_back(std::move(piece)); }
  void Open() { open_.store(true, std::memory_order_release); }
  bool IsOpen() const { return open_.load(std::memory_order_acquire); }
  void RunWhatIsLeft() {
    if (!open_.load(std::memory_order_acquire)) return;
    for (std::size_t i = next_.fetch_add(1); i < pieces_.size(); i = next_.fetch_add(1)) pieces_[i]();
  }

 private:
  std::vector<std::function<void()>> pieces_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> open_{false};
};

}  // namespace zelkit
