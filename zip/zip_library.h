// libzip, opened the first time a zip archive is read.
//
// Only reading a Word document or a zip archive of publications needs
// libzip, and Debian's libzip links OpenSSL: loaded at start-up, the two
// would be loaded and linked by every run of the tool and the window before
// it reads a byte, for the few runs that read an archive. So the programs do not link libzip; the functions they call are looked up
// here, once, when the first archive is opened. The page links libzip into
// its WebAssembly and takes the functions as they are.
//
//   const ZipLibrary* zip = OpenZipLibrary();
//   if (zip == nullptr) throw ...;  // libzip is not installed
//   zip_t* archive = zip->open(path, ZIP_RDONLY, &error);
//
// Safe to call from several threads; the table lives until the process ends.
#ifndef ZELKIT_ZIP_ZIP_LIBRARY_H_
#define ZELKIT_ZIP_ZIP_LIBRARY_H_

#include <zip.h>

#include <cstdint>
#include <memory>
#include <string>

namespace zelkit {

// libzip's functions that Zelkit calls, each as libzip declares it.
struct ZipLibrary {
  decltype(&zip_open) open;
  decltype(&zip_open_from_source) open_from_source;
  decltype(&zip_discard) discard;
  decltype(&zip_source_buffer_create) source_buffer_create;
  decltype(&zip_source_free) source_free;
  decltype(&zip_error_init) error_init;
  decltype(&zip_error_fini) error_fini;
  decltype(&zip_get_num_entries) get_num_entries;
  decltype(&zip_get_name) get_name;
  decltype(&zip_name_locate) name_locate;
  decltype(&zip_stat_init) stat_init;
  decltype(&zip_stat) stat;
  decltype(&zip_stat_index) stat_index;
  decltype(&zip_fopen) fopen;
  decltype(&zip_fopen_index) fopen_index;
  decltype(&zip_fread) fread;
  decltype(&zip_fclose) fclose;
};

// The functions, or nullptr when libzip cannot be loaded (not installed, or
// a version without one of them). The answer is the same for the whole run.
const ZipLibrary* OpenZipLibrary();

// An entry open for reading, closed through the library that opened it.
struct ZipEntryCloser {
  void operator()(zip_file_t* entry) const { zip->fclose(entry); }
  const ZipLibrary* zip;
};
using ZipEntry = std::unique_ptr<zip_file_t, ZipEntryCloser>;

// How reading an entry ended.
enum class EntryRead { kRead, kDamaged, kTooLarge };

// Reads an open entry to its end into bytes, in blocks, and stops before it
// would pass limit bytes, whatever the archive's header says of its size (an
// untrusted archive may lie). kDamaged also for a wrong checksum.
EntryRead ReadZipEntry(const ZipLibrary& zip, zip_file_t* entry, std::uint64_t limit, std::string& bytes);

}  // namespace zelkit

#endif  // ZELKIT_ZIP_ZIP_LIBRARY_H_
