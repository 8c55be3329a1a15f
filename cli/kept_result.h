// What the tool made for the input it wrote last, kept once it is written
// instead of taken apart:
//
//   DropKept<ClaimsReport>();            // the last input's, before the next is made
//   ClaimsReport report = CheckClaims(text, request);
//   ...                                  // written out
//   Keep(std::move(report));
//
// A run of one input ends right after writing it, and freeing a report of
// tens of thousands of claims block by block took milliseconds (about 2 ms
// of a 23 ms check of 20,000 claims). The next input's result drops the
// kept one before it is made, so two are never held at once; the last goes
// with the process. (A compiler leaves its syntax tree to the end of the
// process in the same way.) Reachable to the end, it is no leak.
#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace zelkit::cli {

namespace kept_detail {

template <typename Result>
struct Slot {
  std::mutex mutex;
  Result* result = nullptr;
};

template <typename Result>
Slot<Result>& SlotOf() {
  static Slot<Result> slot;
  return slot;
}

template <typename Result>
void Replace(Result* result) {
  Slot<Result>& slot = SlotOf<Result>();
  std::unique_ptr<Result> dropped;  // freed once the lock is let go
  const std::lock_guard<std::mutex> lock(slot.mutex);
  dropped.reset(std::exchange(slot.result, result));
}

}  // namespace kept_detail

template <typename Result>
void DropKept() {
  kept_detail::Replace<Result>(nullptr);
}

template <typename Result>
void Keep(Result result) {
  kept_detail::Replace(std::make_unique<Result>(std::move(result)).release());
}

}  // namespace zelkit::cli
