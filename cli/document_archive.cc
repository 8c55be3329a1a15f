#include "document_archive.h"

#include <zip.h>
#include <zip_library.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "read_input.h"
#include "zelkit/documents.h"

namespace zelkit::cli {
namespace {

bool NamesDocument(std::string name) {
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (const char* extension : {".txt", ".docx", ".html", ".htm", ".xml"}) {
    if (name.ends_with(extension)) return true;
  }
  return false;
}

}  // namespace

DocumentArchive::DocumentArchive(const std::string& path) : path_(path), zip_(OpenZipLibrary()) {
  if (zip_ == nullptr) throw ArchiveError(path, ArchiveProblem::kNoLibrary);
  int error = 0;
  archive_ = zip_->open(path.c_str(), ZIP_RDONLY, &error);
  if (archive_ != nullptr) return;
  switch (error) {
    case ZIP_ER_NOENT:
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
      throw ReadError("cannot open");
    case ZIP_ER_NOZIP:
      throw ArchiveError(path, ArchiveProblem::kNotAnArchive);
    default:
      throw ArchiveError(path, ArchiveProblem::kDamaged);
  }
}

DocumentArchive::~DocumentArchive() { zip_->discard(archive_); }

std::vector<std::string> DocumentArchive::DocumentNames() const {
  std::vector<std::string> names;
  const zip_int64_t count = zip_->get_num_entries(archive_, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_->get_name(archive_, static_cast<zip_uint64_t>(i), 0);
    if (name != nullptr && NamesDocument(name)) names.emplace_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string DocumentArchive::Read(const std::string& entry, std::uint64_t limit) const {
  const std::string name = path_ + ":" + entry;
  zip_stat_t stat;
  zip_->stat_init(&stat);
  if (zip_->stat(archive_, entry.c_str(), 0, &stat) != 0) throw ArchiveError(name, ArchiveProblem::kDamaged);
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
    throw ArchiveError(name, ArchiveProblem::kEncrypted);
  }
  if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > limit) {
    throw ArchiveError(name, ArchiveProblem::kTooLarge, limit);
  }
  const ZipEntry file(zip_->fopen(archive_, entry.c_str(), 0), ZipEntryCloser{zip_});
  if (!file) throw ArchiveError(name, ArchiveProblem::kDamaged);
  std::string bytes;
  switch (ReadZipEntry(*zip_, file.get(), limit, bytes)) {
    case EntryRead::kRead: return bytes;
    case EntryRead::kTooLarge: throw ArchiveError(name, ArchiveProblem::kTooLarge, limit);
    case EntryRead::kDamaged: break;
  }
  throw ArchiveError(name, ArchiveProblem::kDamaged);
}

}  // namespace zelkit::cli
