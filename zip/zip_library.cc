#include "zip_library.h"

#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <string>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace zelkit {
namespace {

#ifdef __EMSCRIPTEN__

// The page's libzip is linked in.
const ZipLibrary* LoadZipLibrary() {
  static const ZipLibrary functions{
      zip_open,        zip_open_from_source, zip_discard,     zip_source_buffer_create,
      zip_source_free, zip_error_init,       zip_error_fini,  zip_get_num_entries,
      zip_get_name,    zip_name_locate,      zip_stat_init,   zip_stat,
      zip_stat_index,  zip_fopen,            zip_fopen_index, zip_fread,
      zip_fclose};
  return &functions;
}

#else

// Sets function to the library's symbol of that name; false if it has none.
template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

const ZipLibrary* LoadZipLibrary() {
  // The soname the build was made against (libzip.so.4 on Debian 12): another
  // major version may declare these functions otherwise.
  void* library = dlopen(ZELKIT_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  static ZipLibrary functions;
  const bool found =
      Find(library, "zip_open", functions.open) &&
      Find(library, "zip_open_from_source", functions.open_from_source) &&
      Find(library, "zip_discard", functions.discard) &&
      Find(library, "zip_source_buffer_create", functions.source_buffer_create) &&
      Find(library, "zip_source_free", functions.source_free) &&
      Find(library, "zip_error_init", functions.error_init) &&
      Find(library, "zip_error_fini", functions.error_fini) &&
      Find(library, "zip_get_num_entries", functions.get_num_entries) &&
      Find(library, "zip_get_name", functions.get_name) &&
      Find(library, "zip_name_locate", functions.name_locate) &&
      Find(library, "zip_stat_init", functions.stat_init) &&
      Find(library, "zip_stat", functions.stat) &&
      Find(library, "zip_stat_index", functions.stat_index) &&
      Find(library, "zip_fopen", functions.fopen) &&
      Find(library, "zip_fopen_index", functions.fopen_index) &&
      Find(library, "zip_fread", functions.fread) &&
      Find(library, "zip_fclose", functions.fclose);
  // The library stays loaded for the run either way: what it set up at
  // loading is not undone by closing it.
  return found ? &functions : nullptr;
}

#endif

}  // namespace

const ZipLibrary* OpenZipLibrary() {
  static const ZipLibrary* const library = LoadZipLibrary();
  return library;
}

EntryRead ReadZipEntry(const ZipLibrary& zip, zip_file_t* entry, std::uint64_t limit, std::string& bytes) {
  char block[64 * 1024];
  for (;;) {
    const zip_int64_t count = zip.fread(entry, block, sizeof block);
    if (count < 0) return EntryRead::kDamaged;
    if (count == 0) return EntryRead::kRead;
    if (bytes.size() + static_cast<std::uint64_t>(count) > limit) return EntryRead::kTooLarge;
    bytes.append(block, static_cast<std::size_t>(count));
  }
}

}  // namespace zelkit
