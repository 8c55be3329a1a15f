// A zip archive of documents, as publications come by the thousand: the
// names of the documents it holds and each one's bytes. The archive is read
// from its file as it is needed, never whole; an entry expands up to the
// input limit and no further, whatever its header says, and its name only
// names it: nothing is ever written.
//
//   const DocumentArchive archive("JPA_2021.zip");
//   for (const std::string& entry : archive.DocumentNames()) Check(archive.Read(entry, limit));
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct zip;

namespace zelkit {
struct ZipLibrary;
}  // namespace zelkit

namespace zelkit::cli {

class DocumentArchive {
 public:
  // Throws ReadError when the file cannot be opened, DocumentError when it
  // is no zip archive, is damaged, or libzip is not installed.
  explicit DocumentArchive(const std::string& path);
  ~DocumentArchive();
  DocumentArchive(const DocumentArchive&) = delete;
  DocumentArchive& operator=(const DocumentArchive&) = delete;

  // Entries named as documents (.txt, .docx, .html, .htm, .xml), sorted.
  std::vector<std::string> DocumentNames() const;

  // The entry's bytes. Throws DocumentError when it is damaged, encrypted or
  // expands past limit. Not for two threads at once.
  std::string Read(const std::string& entry, std::uint64_t limit) const;

 private:
  std::string path_;
  const ZipLibrary* zip_;
  zip* archive_;
};

}  // namespace zelkit::cli
