// Seeded numbers that are the same on every standard library: std::mt19937's
// output is fixed by the standard, but the distributions are not, so numbers
// are taken from the engine by a plain modulo.
//
//   SeededRandom random(1215);
//   random.Between(0, 14);   // the same sequence everywhere
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

namespace zelkit::testing {

class SeededRandom {
 public:
  explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}

  // A number in [low, high]. Slightly uneven for large spans, which seeded
  // test inputs do not mind.
  std::int64_t Between(std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(engine_() % static_cast<std::uint64_t>(high - low + 1));
  }
  bool Chance(int percent) { return Between(1, 100) <= percent; }

  // An index into a container of size count > 0.
  std::size_t Index(std::size_t count) {
    return static_cast<std::size_t>(Between(0, static_cast<std::int64_t>(count) - 1));
  }

 private:
  std::mt19937 engine_;
};

}  // namespace zelkit::testing
