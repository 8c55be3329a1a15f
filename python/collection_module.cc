// A part of a collection checked in one call, without the interpreter's lock:
// its documents read (files the worker opens, or bytes shipped to it; a zip
// archive gives each of its documents, named archive:entry, as the tool
// gives them), checked, and their lines of `zelkit-tree --format jsonl` joined
// in order, beside the counts the run's summary adds up.
#include "collection_module.h"

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <sys/stat.h>
#include <zip.h>
#include <zip_library.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "module_text.h"
#include "zelkit/documents.h"
#include "zelkit/wording.h"
#include "zelkit/zelkit.h"

namespace py = pybind11;

namespace zelkit::python {
namespace {

// A file or an archive that cannot be opened or read: what() is the
// system's reason, as the tool gives it ("No such file or directory").
class UnreadableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

bool EndsWithInAnyCase(std::string_view name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  name.remove_prefix(name.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    const char c = name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] - 'A' + 'a') : name[i];
    if (c != suffix[i]) return false;
  }
  return true;
}

bool NamesArchive(std::string_view name) { return EndsWithInAnyCase(name, ".zip"); }

bool NamesDocument(std::string_view name) {
  for (const std::string_view suffix : {".txt", ".docx", ".html", ".htm", ".xml"}) {
    if (EndsWithInAnyCase(name, suffix)) return true;
  }
  return false;
}

// What the part's lines add to the run's summary.
struct PartCounts {
  CollectionSummary summary;
  std::uint64_t error_documents = 0;  // a finding is an error
};

struct CheckedPart {
  std::string lines;
  PartCounts counts;
};

void Add(CheckedPart& part, const DocumentLine& line, std::uint64_t bytes) {
  part.lines += line.line;
  part.counts.summary.bytes += bytes;
  if (!line.failure.empty()) {
    ++part.counts.summary.failures[line.failure];
    return;
  }
  ++part.counts.summary.documents;
  part.counts.summary.claims += line.claims;
  for (const std::string& code : line.codes) ++part.counts.summary.findings[code];
  if (line.error_findings) ++part.counts.error_documents;
}

void AddFailure(CheckedPart& part, std::string_view name, std::string_view reason, std::string_view message) {
  Add(part, FailedDocumentLine(name, reason, message), 0);
}

// The line of a document's bytes; several workers keep the cores busy, so
// the check stays on the calling thread.
void AddDocument(CheckedPart& part, std::string bytes, std::string_view name) {
  if (bytes.size() > kDefaultMaxInputBytes) {
    // Read no further than the limit, the bytes do not tell the size.
    const InputTooLargeError error(0, kDefaultMaxInputBytes, kTooLargeAdvice);
    AddFailure(part, name, "too-large", ToUtf8(DisplayMessage(error)));
    return;
  }
  const std::uint64_t size = bytes.size();
  Add(part, CheckDocumentLine(std::move(bytes), name, DocumentCheckOptions{}), size);
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// A file's bytes, at most limit + 1 of them (one more tells that it goes on).
std::string ReadFileBytes(const std::string& path, std::uint64_t limit) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) throw UnreadableError(std::generic_category().message(errno));
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    const std::size_t read = std::fread(buffer, 1, sizeof buffer, file.get());
    // A directory opens but cannot be read: EISDIR lands here.
    if (read == 0 && std::ferror(file.get())) throw UnreadableError(std::generic_category().message(errno));
    if (read == 0) return bytes;
    bytes.append(buffer, read);
    if (bytes.size() > limit) return bytes;
  }
}

// A zip archive of documents, opened from its file (read as it is needed)
// or from bytes in memory, which must outlive it.
class Archive {
 public:
  static Archive FromFile(const std::string& name) {
    // The system's reason where the file cannot be opened, as for any file.
    if (const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name.c_str(), "rb")); !file) {
      throw UnreadableError(std::generic_category().message(errno));
    }
    const ZipLibrary* zip = Library(name);
    int error = 0;
    zip_t* archive = zip->open(name.c_str(), ZIP_RDONLY, &error);
    return Archive(name, zip, archive, error);
  }

  static Archive FromBytes(const std::string& name, const std::string& bytes) {
    const ZipLibrary* zip = Library(name);
    zip_error_t error;
    zip->error_init(&error);
    zip_source_t* source = zip->source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip->error_fini(&error);
    if (source == nullptr) throw std::bad_alloc();
    zip->error_init(&error);
    zip_t* archive = zip->open_from_source(source, ZIP_RDONLY, &error);
    const int code = error.zip_err;
    zip->error_fini(&error);
    if (archive == nullptr) zip->source_free(source);
    return Archive(name, zip, archive, code);
  }

  Archive(Archive&& other) noexcept : name_(std::move(other.name_)), zip_(other.zip_), archive_(other.archive_) {
    other.archive_ = nullptr;
  }
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;
  Archive& operator=(Archive&&) = delete;
  ~Archive() {
    if (archive_ != nullptr) zip_->discard(archive_);
  }

  // The entries named as documents, sorted as the tool sorts them.
  std::vector<std::string> DocumentNames() const {
    std::vector<std::string> names;
    const zip_int64_t count = zip_->get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
      const char* entry = zip_->get_name(archive_, static_cast<zip_uint64_t>(i), 0);
      if (entry != nullptr && NamesDocument(entry)) names.emplace_back(entry);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // The entry's bytes, at most kDefaultMaxInputBytes of them, whatever its
  // header says. Throws DocumentError naming archive:entry.
  std::string Read(const std::string& entry) const {
    const std::string name = name_ + ":" + entry;
    zip_stat_t stat;
    zip_->stat_init(&stat);
    if (zip_->stat(archive_, entry.c_str(), 0, &stat) != 0) throw ArchiveError(name, ArchiveProblem::kDamaged);
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
      throw ArchiveError(name, ArchiveProblem::kEncrypted);
    }
    const std::uint64_t limit = kDefaultMaxInputBytes;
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

 private:
  Archive(std::string name, const ZipLibrary* zip, zip_t* archive, int error)
      : name_(std::move(name)), zip_(zip), archive_(archive) {
    if (archive_ != nullptr) return;
    if (error == ZIP_ER_NOZIP) throw ArchiveError(name_, ArchiveProblem::kNotAnArchive);
    if (error == ZIP_ER_MEMORY) throw std::bad_alloc();
    throw ArchiveError(name_, ArchiveProblem::kDamaged);
  }

  static const ZipLibrary* Library(const std::string& name) {
    const ZipLibrary* zip = OpenZipLibrary();
    if (zip == nullptr) throw ArchiveError(name, ArchiveProblem::kNoLibrary);
    return zip;
  }

  std::string name_;
  const ZipLibrary* zip_;
  zip_t* archive_;
};

// Every document's line of the archive, or the archive's own line where it
// cannot be read at all.
template <typename Open>
void AddArchive(CheckedPart& part, const std::string& name, Open open) {
  std::optional<Archive> archive;
  std::vector<std::string> entries;
  try {
    archive.emplace(open());
    entries = archive->DocumentNames();
  } catch (const UnreadableError& error) {
    AddFailure(part, name, "file", error.what());
    return;
  } catch (const DocumentError& error) {
    AddFailure(part, name, "document", error.what());
    return;
  }
  for (const std::string& entry : entries) {
    const std::string entry_name = name + ":" + entry;
    std::string bytes;
    try {
      bytes = archive->Read(entry);
    } catch (const DocumentError& error) {
      AddFailure(part, entry_name, "document", error.what());
      continue;
    } catch (const std::bad_alloc&) {
      AddFailure(part, entry_name, "memory", kOutOfMemoryMessage);
      continue;
    }
    AddDocument(part, std::move(bytes), entry_name);
  }
}

void AddFile(CheckedPart& part, const std::string& path) {
  if (NamesArchive(path)) {
    AddArchive(part, path, [&] { return Archive::FromFile(path); });
    return;
  }
  std::string bytes;
  try {
    bytes = ReadFileBytes(path, kDefaultMaxInputBytes);
  } catch (const UnreadableError& error) {
    AddFailure(part, path, "file", error.what());
    return;
  } catch (const std::bad_alloc&) {
    AddFailure(part, path, "memory", kOutOfMemoryMessage);
    return;
  }
  AddDocument(part, std::move(bytes), path);
}

// A shipped document: its name, its bytes, or (no bytes) why they could not
// be read where it was.
struct Shipped {
  std::string name;
  std::optional<std::string> bytes;
  std::string unreadable;
};

void AddShipped(CheckedPart& part, Shipped& shipped) {
  if (!shipped.bytes) {
    AddFailure(part, shipped.name, "file", shipped.unreadable);
  } else if (NamesArchive(shipped.name)) {
    const std::string& bytes = *shipped.bytes;
    AddArchive(part, shipped.name, [&] { return Archive::FromBytes(shipped.name, bytes); });
  } else {
    AddDocument(part, std::move(*shipped.bytes), shipped.name);
  }
}

py::dict CountsDict(const PartCounts& counts) {
  py::dict dict;
  dict["documents"] = counts.summary.documents;
  dict["claims"] = counts.summary.claims;
  dict["bytes"] = counts.summary.bytes;
  dict["findings"] = counts.summary.findings;
  dict["failures"] = counts.summary.failures;
  dict["error_documents"] = counts.error_documents;
  return dict;
}

py::tuple PartResult(const CheckedPart& part) {
  return py::make_tuple(py::bytes(part.lines), CountsDict(part.counts));
}

py::tuple CheckFiles(const std::vector<std::string>& paths) {
  CheckedPart part;
  {
    const py::gil_scoped_release unlocked;
    for (const std::string& path : paths) AddFile(part, path);
  }
  return PartResult(part);
}

py::tuple CheckShipped(const py::list& items) {
  std::vector<Shipped> shipped;
  shipped.reserve(items.size());
  for (const py::handle item : items) {
    const auto fields = item.cast<py::tuple>();
    Shipped document{fields[0].cast<std::string>(), std::nullopt, {}};
    if (fields[1].is_none()) {
      document.unreadable = fields[2].cast<std::string>();
    } else {
      document.bytes = fields[1].cast<std::string>();
    }
    shipped.push_back(std::move(document));
  }
  CheckedPart part;
  {
    const py::gil_scoped_release unlocked;
    for (Shipped& document : shipped) AddShipped(part, document);
  }
  return PartResult(part);
}

std::string SummaryText(const py::dict& counts) {
  CollectionSummary summary;
  summary.documents = counts["documents"].cast<std::uint64_t>();
  summary.claims = counts["claims"].cast<std::uint64_t>();
  summary.bytes = counts["bytes"].cast<std::uint64_t>();
  summary.findings = counts["findings"].cast<std::map<std::string, std::uint64_t>>();
  summary.failures = counts["failures"].cast<std::map<std::string, std::uint64_t>>();
  return CollectionSummaryText(summary);
}

}  // namespace

void DefineCollectionFunctions(py::module_& module) {
  module.def("check_files", &CheckFiles, py::arg("paths"),
             "The lines of --format jsonl for the files at paths (a zip archive: each of its documents), "
             "joined (UTF-8 bytes), and their counts.");
  module.def("check_shipped", &CheckShipped, py::arg("documents"),
             "As check_files, for (name, bytes, \"\") of documents read elsewhere, or (name, None, reason) "
             "for those that could not be.");
  module.def("collection_summary_text", &SummaryText, py::arg("counts"),
             "The summary zelkit-tree --format jsonl writes at the end, of counts added up.");
  module.attr("max_input_bytes") = kDefaultMaxInputBytes;
}

}  // namespace zelkit::python
