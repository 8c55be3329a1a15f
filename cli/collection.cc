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
#include "zelkit/report_text.h"
#include "document_archive.h"
#include "read_input.h"
#include "run_cli.h"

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
  // Several jobs keep the cores busy already.
  check.second_thread = options.jobs <= 1;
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
std::vector<DocumentResult> CheckTask(const std::string& path, const CollectionOptions& options) {
  std::vector<DocumentResult> results;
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
  OrderedRun(const std::vector<std::string>& documents, const CollectionOptions& options)
      : documents_(documents), options_(options), results_(documents.size()) {}

  void Work() {
    for (;;) {
      std::size_t index = 0;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return next_ >= documents_.size() || next_ < written_ + kAhead; });
        if (next_ >= documents_.size()) return;
        index = next_++;
      }
      std::vector<DocumentResult> result = CheckTask(documents_[index], options_);
      {
        const std::lock_guard lock(mutex_);
        results_[index] = std::move(result);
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
  const std::vector<std::string>& documents_;
  const CollectionOptions& options_;
  std::vector<std::optional<std::vector<DocumentResult>>> results_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::size_t next_ = 0;
  std::size_t written_ = 0;
};

}  // namespace

std::vector<std::string> CollectDocuments(const std::vector<std::string>& paths) {
  std::vector<std::string> documents;
  for (const std::string& path : paths) {
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) {
      documents.push_back(path);  // a file, or what cannot be read: its line says so
      continue;
    }
    std::vector<std::string> found;
    for (auto it = std::filesystem::recursive_directory_iterator(
             path, std::filesystem::directory_options::skip_permission_denied, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (it->is_regular_file(error) && (IsDocumentName(it->path()) || IsArchiveName(it->path()))) {
        found.push_back(it->path().string());
      }
    }
    std::sort(found.begin(), found.end());
    documents.insert(documents.end(), found.begin(), found.end());
  }
  return documents;
}

int WriteCollection(const CollectionOptions& options, std::ostream& out, std::ostream& err) {
  const std::vector<std::string> documents = CollectDocuments(options.paths);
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
        status = std::max(status, result.status);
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
