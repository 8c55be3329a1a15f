// The options and outputs of zelkit-tree that go through CheckClaims: the
// findings (--check), the JSON document (--format json) and the full
// reading's tree (--reading full).
//
//   CheckOptions options;  // filled in by DefineCheckOptions
//   bool errors = false;
//   WriteChecked(claims, "claims.txt", options, limits, false, output, errors);
//
// --check writes the verdict first ("FILE: 拒絶の理由になる記載：…"), then one
// line per finding in the compiler style,
// "FILE:請求項5: error: message [multi-multi]" ("FILE: warning: …" for the
// text as a whole), then the counts; --format json one line of JSON per input,
// --format tsv the claims table, --format dot the picture's graph,
// --format svg the picture laid out and --format html the report to print,
// one HTML document per input, titled with the file's name.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "zelkit/documents.h"
#include "zelkit/zelkit.h"

namespace CLI {
class App;
}

namespace zelkit::cli {

inline constexpr int kExitErrorFindings = 3;  // --check: a finding is an error

// How findings and errors name standard input.
inline constexpr std::string_view kStandardInputName = "standard input";

// An input the options cannot be given for, such as a picture over its
// limits or its time budget: like a failed analysis, what() is the message
// and the exit status 1.
class RefusedInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CheckOptions {
  bool check = false;
  std::string format = "tree";   // "tree", "json", "tsv", "dot", "svg" or "html"
  std::string reading = "auto";  // "auto", "exact" or "full"
  bool name_inputs = false;       // several inputs: each JSON line names its own
  std::string language = "detect";  // --lang: "detect", "ja", "en", "zh" or "ko"
  std::string office = "default";   // --office: "default" (by the language), "jp", "us", "ep", "cn" or "kr"
  std::optional<FilingDate> filed;  // --filed YYYY-MM-DD; unset: today's rules
};

// The language --lang names, or the one the text is written in.
ClaimLanguage LanguageOf(const Text& text, const CheckOptions& options);

// The request the options make for CheckClaims.
CheckRequest MakeCheckRequest(const Text& text, const CheckOptions& options, const AnalysisLimits& limits);

// Adds --check, --format, --reading, --lang, --office and --filed; records is the
// option they exclude.
void DefineCheckOptions(CLI::App& app, CheckOptions& options);

// What the options ask for that the checks give: false for the plain tree.
// Every format but "tree" comes from the checks.
bool WantsChecks(const CheckOptions& options);

// "" when the options go together, otherwise why not.
std::string CheckOptionsConflict(const CheckOptions& options, bool records);

// The output of one input for --check or --format, written into out as it
// is made. errors is set when --check was given and a finding is an error.
// Throws RefusedInputError for --format svg over kMaxPictureClaims claims,
// before anything is written. document, where the text was read from one,
// adds the findings of its own citations (<claim-ref>) beside the reading.
void WriteChecked(const Text& text, const std::string& name, const CheckOptions& options,
                  const AnalysisLimits& limits, bool crlf, TreeSink& out, bool& errors,
                  const DocumentClaims* document = nullptr);

// The full reading's tree in UTF-8 into out, rows ended by CR LF with crlf,
// else by LF, for --reading full. Throws AnalysisError when it is over the
// limits, before anything is written.
void WriteFullReadingTree(const Text& text, const CheckOptions& options, const AnalysisLimits& limits, bool crlf,
                          TreeSink& out);

}  // namespace zelkit::cli
