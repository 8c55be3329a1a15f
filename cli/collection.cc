#include "collection.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <mutex>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "check_output.h"
#include "zelkit/wording.h"
#include "document_archive.h"
#include "exit_status.h"
#include "read_input.h"

namespace zelkit::cli {
namespace {

struct DocumentResult {
  DocumentLine checked;
  std::uint64_t bytes = 0;
  int status = 0;
};

int StatusOf(const DocumentLine& line, const CollectionOptions& options) {
  if (line.failure.empty()) return options.check && line.error_findings ? kExitErrorFindings : 0;
  return line.failure == "too-large" ? kExitAnalysisFailed : kExitTrouble;
}

DocumentResult Failure(const std::string& path, std::string_view reason, std::string_view message,
                       const CollectionOptions& options) {
  DocumentResult result;
  result.checked = FailedDocumentLine(path, reason, message);
  result.status = StatusOf(result.checked, options);
  return result;
}

// What a document's bytes give, or the line of its failure; name is its
// path, or archive:entry.
template <typename ReadBytes>
DocumentResult CheckDocument(const std::string& name, const CollectionOptions& options, ReadBytes read) {
  std::string bytes;
  try {
    bytes = read();
  } catch (const InputTooLargeError& error) {
    return Failure(name, "too-large", ToUtf8(DisplayMessage(error)), options);
  } catch (const DocumentError& error) {
    return Failure(name, "document", error.what(), options);
  } catch (const ReadError& error) {
    return Failure(name, "file", error.what(), options);
  } catch (const std::bad_alloc&) {
    return Failure(name, "memory", kOutOfMemoryMessage, options);
  }
  DocumentCheckOptions check;
  check.kind = DocumentKindNamed(options.input_kind);
  check.encoding = options.encoding;
  check.limits = options.limits;
  check.language = options.language;
  check.office = options.office;
  check.filed = options.filed;
  check.document_limits = {options.max_input_bytes, options.max_input_bytes};
  DocumentResult result;
  result.bytes = bytes.size();
  result.checked = CheckDocumentLine(std::move(bytes), name, check);
  result.status = StatusOf(result.checked, options);
  return result;
}

bool IsDocumentName(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension == ".txt" || extension == ".docx" || extension == ".html" || extension == ".htm" ||
         extension == ".xml";
}

bool IsArchiveName(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension == ".zip";
}

// A file's line, or every document's line in an archive (one task).
std::vector<DocumentResult> CheckTask(const CollectedPath& collected, const CollectionOptions& options) {
  const std::string& path = collected.path;
  std::vector<DocumentResult> results;
  if (!collected.problem.empty()) {
    results.push_back(Failure(path, "file", collected.problem, options));
    return results;
  }
  if (!IsArchiveName(path)) {
    results.push_back(CheckDocument(path, options, [&] { return ReadFile(path, options.max_input_bytes); }));
    return results;
  }
  try {
    const DocumentArchive archive(path);
    for (const std::string& entry : archive.DocumentNames()) {
      results.push_back(CheckDocument(path + ":" + entry, options, [&] {
        return archive.Read(entry, options.max_input_bytes);
      }));
    }
  } catch (const ReadError& error) {
    results.push_back(Failure(path, "file", error.what(), options));
  } catch (const DocumentError& error) {
    results.push_back(Failure(path, "document", error.what(), options));
  }
  return results;
}

// The documents are checked by jobs threads; the lines are written in the
// documents' order, each as soon as those before it are. A thread takes a
// document only while fewer than kAhead lines wait to be written, so a slow
// document holds back no more than that.
class OrderedRun {
 public:
  OrderedRun(const std::vector<CollectedPath>& documents, const CollectionOptions& options)
      : documents_(documents), options_(options), results_(documents.size()) {}

  void Work() {
    for (;;) {
      std::size_t index = 0;
      std::uint64_t size = 0;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return next_ >= documents_.size() || next_ < written_ + kAhead; });
        if (next_ >= documents_.size()) return;
        index = next_++;
        // A check takes memory with its text: the texts checked at once stay
        // within a budget of a few of the largest, whatever --jobs says, and
        // a text larger than the budget is checked alone.
        size = SizeOf(documents_[index]);
        ready_.wait(lock, [&] { return in_check_ == 0 || in_check_ + size <= budget_; });
        in_check_ += size;
      }
      std::vector<DocumentResult> result = CheckTask(documents_[index], options_);
      {
        const std::lock_guard lock(mutex_);
        results_[index] = std::move(result);
        in_check_ -= size;
      }
      ready_.notify_all();
    }
  }

  // The result of document index, once it is there; the next document may
  // then be taken.
  std::vector<DocumentResult> Take(std::size_t index, std::chrono::milliseconds wait, bool& timed_out) {
    std::unique_lock lock(mutex_);
    timed_out = !ready_.wait_for(lock, wait, [&] { return results_[index].has_value(); });
    if (timed_out) return {};
    std::vector<DocumentResult> result = std::move(*results_[index]);
    results_[index].reset();
    written_ = index + 1;
    lock.unlock();
    ready_.notify_all();
    return result;
  }

 private:
  static constexpr std::size_t kAhead = 256;

  // The bytes a document's check reads, as far as the file system says.
  static std::uint64_t SizeOf(const CollectedPath& document) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(document.path, error);
    return error ? 0 : static_cast<std::uint64_t>(size);
  }

  const std::vector<CollectedPath>& documents_;
  const CollectionOptions& options_;
  // Two inputs at the limit: a check's memory is many times its text's.
  const std::uint64_t budget_ = 2 * options_.max_input_bytes;
  std::uint64_t in_check_ = 0;  // bytes of the documents being checked
  std::vector<std::optional<std::vector<DocumentResult>>> results_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::size_t next_ = 0;
  std::size_t written_ = 0;
};

}  // namespace

namespace {

// What is under folder, into found: documents by their names, folders
// walked in turn, and what cannot be walked with its reason. A link is
// followed to a file, never to a folder, so no loop of folders is walked.
void Walk(const std::filesystem::path& folder, std::vector<CollectedPath>& found) {
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) {
    found.push_back({folder.string(), error.message()});
    return;
  }
  for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
    if (error) {
      found.push_back({folder.string(), error.message()});
      return;
    }
    const std::filesystem::path& path = it->path();
    std::error_code status_error;
    const bool link = it->is_symlink(status_error);
    const std::filesystem::file_status status = std::filesystem::status(path, status_error);
    if (status_error) {
      // A link to nothing, a loop of links, a place that cannot be looked at.
      if (link || IsDocumentName(path) || IsArchiveName(path)) found.push_back({path.string(), status_error.message()});
      continue;
    }
    if (std::filesystem::is_directory(status)) {
      if (!link) Walk(path, found);
    } else if (std::filesystem::is_regular_file(status) && (IsDocumentName(path) || IsArchiveName(path))) {
      found.push_back({path.string(), {}});
    }
  }
}

// The worse of two exit statuses: trouble before error findings before a
// failed analysis, as --help says.
int Worse(int a, int b) {
  const auto rank = [](int status) {
    return status == kExitTrouble ? 3 : status == kExitErrorFindings ? 2 : status == kExitAnalysisFailed ? 1 : 0;
  };
  return rank(a) >= rank(b) ? a : b;
}

}  // namespace

std::vector<CollectedPath> CollectDocuments(const std::vector<std::string>& paths) {
  std::vector<CollectedPath> documents;
  for (const std::string& path : paths) {
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) {
      documents.push_back({path, {}});  // a file, or what cannot be read: its line says so
      continue;
    }
    std::vector<CollectedPath> found;
    Walk(path, found);
    std::sort(found.begin(), found.end(), [](const CollectedPath& a, const CollectedPath& b) { return a.path < b.path; });
    documents.insert(documents.end(), found.begin(), found.end());
  }
  return documents;
}

int WriteCollection(const CollectionOptions& options, std::ostream& out, std::ostream& err) {
  const std::vector<CollectedPath> documents = CollectDocuments(options.paths);
  OrderedRun run(documents, options);
  std::vector<std::thread> threads;
  const unsigned jobs = std::max(1u, std::min<unsigned>(options.jobs, static_cast<unsigned>(documents.size())));
  for (unsigned k = 0; k < jobs && !documents.empty(); ++k) threads.emplace_back([&run] { run.Work(); });

  CollectionSummary summary;
  int status = 0;
  const auto start = std::chrono::steady_clock::now();
  const auto show_progress = [&](std::size_t done) {
    if (!options.progress) return;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    err << '\r' << CollectionProgressText(done, documents.size(), summary.bytes, seconds) << "\x1B[K"
        << std::flush;
  };
  auto last_shown = start;
  for (std::size_t index = 0; index < documents.size();) {
    bool timed_out = false;
    const std::vector<DocumentResult> results = run.Take(index, std::chrono::milliseconds(100), timed_out);
    if (!timed_out) {
      for (const DocumentResult& result : results) {
        out << result.checked.line;
        summary.bytes += result.bytes;
        if (result.checked.failure.empty()) {
          ++summary.documents;
          summary.claims += result.checked.claims;
          for (const std::string& code : result.checked.codes) ++summary.findings[code];
        } else {
          ++summary.failures[result.checked.failure];
        }
        status = Worse(status, result.status);
      }
      ++index;
    }
    const auto now = std::chrono::steady_clock::now();
    if (timed_out || now - last_shown > std::chrono::milliseconds(100)) {
      show_progress(index);
      last_shown = now;
    }
  }
  for (std::thread& thread : threads) thread.join();
  if (options.progress) {
    show_progress(documents.size());
    err << '\n';
  }
  err << CollectionSummaryText(summary);
  return status;
}

}  // namespace zelkit::cli
