// zelkit-tree --format jsonl DIR…: every document under the folders given
// (and each file given), one JSON line each, in a stable order (the paths
// sorted), checked by --jobs threads at once. A document that cannot be
// read is one line {"input": PATH, "error": MESSAGE}; the run goes on.
// A progress line goes to the error output where that is a terminal, and a
// summary (documents, claims, findings by code, failures by reason) at the
// end.
//
//   CollectionOptions options{{"publications/"}, 2, …};
//   int status = WriteCollection(options, std::cout, std::cerr);
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "zelkit/documents.h"
#include "zelkit/zelkit.h"

namespace zelkit::cli {

struct CollectionOptions {
  std::vector<std::string> paths;  // folders and files
  unsigned jobs = 1;
  std::string input_kind;  // "" : by extension
  InputEncoding encoding = InputEncoding::kDetect;
  std::uint64_t max_input_bytes = kDefaultMaxInputBytes;
  AnalysisLimits limits;
  std::optional<ClaimLanguage> language;  // --lang; unset: each document's own
  std::optional<PatentOffice> office;     // --office; unset: its language's
  std::optional<FilingDate> filed;        // --filed; unset: today's rules
  bool check = false;  // exit status 3 where a finding is an error
  bool progress = false;
};

// One document to check, or a place under a folder that could not be
// walked (a folder that cannot be read, a link to nothing or a loop of
// links): problem says why, as the system does, and it is counted as a
// document that cannot be read.
struct CollectedPath {
  std::string path;
  std::string problem;  // "" : a document to read
};

// The documents a folder holds, at any depth, by their extension (.txt,
// .docx, .html, .htm, .xml, .zip), and the places that could not be walked,
// sorted by path; a file given is taken as it is. Links to folders are not
// followed.
std::vector<CollectedPath> CollectDocuments(const std::vector<std::string>& paths);

// The exit status: the worst of the documents', as for the inputs of one run
// (2 before 3 before 1).
int WriteCollection(const CollectionOptions& options, std::ostream& out, std::ostream& err);

}  // namespace zelkit::cli
