// What the processor offers beyond the compiler's baseline, asked at run
// time: code for it is built with a function attribute and chosen when
// HasSsse3() says so, so one build runs on every x86-64.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__)
// Byte shuffles within a register (SSSE3): the UTF-8 reader and writer move
// three-byte characters into and out of 16-bit lanes with them.
#define ZELKIT_SSSE3_BLOCKS
#include <tmmintrin.h>

namespace zelkit {

inline bool HasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}

}  // namespace zelkit
#endif
