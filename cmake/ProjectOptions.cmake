# Warnings and sanitizers as small INTERFACE targets that every target links.

add_library(zelkit_warnings INTERFACE)
target_compile_options(zelkit_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
  -Wimplicit-fallthrough
  $<$<BOOL:${ZELKIT_WERROR}>:-Werror>)

add_library(zelkit_sanitizers INTERFACE)
if(ZELKIT_SANITIZE)
  target_compile_options(zelkit_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(zelkit_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
