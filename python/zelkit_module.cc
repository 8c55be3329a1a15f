// The core as a Python module, zelkit._zelkit, which zelkit/__init__.py
// wraps. It says what the tool says: the same tree, the same JSON, the same
// messages. The work runs without the interpreter's lock, so that threads
// (a Dask worker's, say) check texts side by side.
#include <pybind11/pybind11.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "zelkit/documents.h"
#include "zelkit/report.h"
#include "zelkit/version.h"
#include "zelkit/wording.h"
#include "zelkit/zelkit.h"
#include "collection_module.h"
#include "module_text.h"

namespace py = pybind11;

namespace zelkit::python {
namespace {

// Any failure of a run, with the message the tool would print.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};


// Runs work without the interpreter's lock; a failure becomes Failure.
template <typename Work>
auto Unlocked(Work work) -> decltype(work()) {
  py::gil_scoped_release unlocked;
  try {
    return work();
  } catch (...) {
    throw Failure(ErrorMessageText(std::current_exception()));
  }
}

void CheckSize(const Text& text) {
  const std::uint64_t size = Utf8Size(text);
  if (size > kDefaultMaxInputBytes) throw InputTooLargeError(size, kDefaultMaxInputBytes, kTooLargeAdvice);
}

// The filing date as --filed reads it; "" for none. One that is no day
// raises, as the tool refuses it.
std::optional<FilingDate> FiledOf(const std::string& filed) {
  if (filed.empty()) return std::nullopt;
  const std::optional<FilingDate> date = FilingDateFromText(filed);
  if (!date) throw Failure(FilingDateMessage(filed));
  return date;
}

// The tool's --format json for one input, without its line break; input,
// when given, names it as the tool names each of several; filed as --filed.
py::bytes CheckClaimsJson(const Text& text, const std::string& input, const std::string& filed) {
  const std::optional<FilingDate> date = FiledOf(filed);
  const std::string json = Unlocked([&] {
    CheckSize(text);
    CheckRequest request;
    request.filed = date;
    StringSink sink;
    WriteReportJson(CheckClaims(text, request), input, sink);
    return std::move(sink.text);
  });
  return py::bytes(json);
}

// The tool's tree of --reading exact, rows ended by "\n".
py::str ExactTree(const Text& text) {
  const std::string tree = Unlocked([&] {
    CheckSize(text);
    StringSink sink;
    WriteAnalysis(text, sink, LineBreak::kLf);
    return std::move(sink.text);
  });
  return py::str(tree);
}

// The tool's tree of --reading full.
py::str FullTree(const Text& text) {
  const std::string tree = Unlocked([&] {
    CheckSize(text);
    const ClaimsReport report = CheckClaims(text);
    if (report.full_tree.empty()) throw TreeTooLargeError(report.full_tree_error);
    StringSink sink;
    report.full_tree.Write(sink, LineBreak::kLf);
    return std::move(sink.text);
  });
  return py::str(tree);
}

// The tree the tool shows with no option, and what it writes to standard
// error about it: (tree, notice), notice "" where the exact tree is shown as
// it is (the line under the tree of another language is left to the window).
py::tuple ShownTreeOf(const Text& text) {
  const auto [tree, notice] = Unlocked([&] {
    CheckSize(text);
    const ShownTree shown = ShowTree(text);
    StringSink sink;
    shown.tree.Write(sink, LineBreak::kLf);
    return std::pair(std::move(sink.text), shown.Replaced() ? shown.notice : std::string());
  });
  return py::make_tuple(py::str(tree), py::str(notice));
}

// A file that cannot be read; what() is the system's reason, as the tool
// gives it ("No such file or directory").
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// A file's bytes, at most kDefaultMaxInputBytes of them.
std::string ReadBytes(const std::string& path) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) throw FileError(std::generic_category().message(errno));
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    const std::size_t read = std::fread(buffer, 1, sizeof buffer, file.get());
    // A directory opens but cannot be read: EISDIR lands here.
    if (read == 0 && std::ferror(file.get())) throw FileError(std::generic_category().message(errno));
    if (read == 0) return bytes;
    if (bytes.size() + read > kDefaultMaxInputBytes) {
      throw InputTooLargeError(0, kDefaultMaxInputBytes, kTooLargeAdvice);
    }
    bytes.append(buffer, read);
  }
}

// The claims text of a file as the tool reads it, by its extension: Word,
// filing HTML, publication XML, or text (UTF-8, UTF-16 with its mark, CP932).
Text ReadClaimsDocument(const std::string& path) {
  return Unlocked([&] {
    std::string bytes;
    try {
      bytes = ReadBytes(path);
    } catch (const FileError& error) {
      throw Failure(path + ": " + error.what());
    }
    const DocumentKind kind = DocumentKindOfName(path);
    if (kind == DocumentKind::kText) return DecodeInput(bytes, InputEncoding::kDetect).text;
    return ReadDocument(bytes, kind, path).text;
  });
}

// The line of the file in the tool's --format jsonl: its report naming it,
// or {"input": …, "error": …}. Never raises for the document's faults.
py::bytes CheckDocumentJson(const std::string& path, const std::string& filed) {
  DocumentCheckOptions options;
  options.filed = FiledOf(filed);
  const std::string line = Unlocked([&] {
    std::string bytes;
    try {
      bytes = ReadBytes(path);
    } catch (const InputTooLargeError& error) {
      return FailedDocumentLine(path, "too-large", ToUtf8(DisplayMessage(error))).line;
    } catch (const FileError& error) {
      return FailedDocumentLine(path, "file", error.what()).line;
    }
    return CheckDocumentLine(std::move(bytes), path, options).line;
  });
  return py::bytes(line);
}

}  // namespace
}  // namespace zelkit::python

PYBIND11_MODULE(_zelkit, module) {
  using namespace zelkit::python;
  module.doc() = "Zelkit's core: claim trees and checks of Japanese patent claims";
  py::register_exception<Failure>(module, "ZelkitError", PyExc_ValueError);
  module.def("check_claims_json", &CheckClaimsJson, py::arg("text"), py::arg("input") = "", py::arg("filed") = "",
             "The report of the checks as the tool's --format json writes it (UTF-8 bytes); "
             "filed: the filing date as --filed takes it, YYYY-MM-DD, or \"\".");
  module.def(
      "failure_json", [](const std::string& input, const std::string& message) { return py::bytes(zelkit::FailureJson(input, message)); },
      py::arg("input"), py::arg("message"), "The JSON line of an input that could not be checked (UTF-8 bytes).");
  module.def("shown_tree", &ShownTreeOf, py::arg("text"),
             "The tree zelkit-tree writes with no option, and the line it writes to standard error (\"\" for none).");
  module.def("exact_tree", &ExactTree, py::arg("text"), "The tree of the line-by-line reading (--reading exact).");
  module.def("full_tree", &FullTree, py::arg("text"), "The tree of the full reading (--reading full).");
  module.def("read_document", &ReadClaimsDocument, py::arg("path"),
             "The claims text of a file: Word, filing HTML, publication XML or text, by its extension.");
  module.def("check_document_json", &CheckDocumentJson, py::arg("path"), py::arg("filed") = "",
             "The file's line of the tool's --format jsonl, with its line break (UTF-8 bytes).");
  DefineCollectionFunctions(module);
  module.attr("__version__") = zelkit::kVersion;
}
