#include "run_cli.h"

#include <CLI/CLI.hpp>

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <iostream>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "check_output.h"
#include "collection.h"
#include "exit_status.h"
#include "zelkit/compare.h"
#include "zelkit/documents.h"
#include "read_input.h"
#include "tree_output.h"
#include "zelkit/version.h"
#include "zelkit/wording.h"
#include "zelkit/zelkit.h"

namespace zelkit::cli {
namespace {

constexpr const char* kProgramName = "zelkit-tree";

// The processors this process may run on (as taskset or a cgroup's cpuset
// leaves them), not every processor of the machine.
unsigned UsableProcessors() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&allowed)));
  return std::max(1u, std::thread::hardware_concurrency());
}

struct CliOptions {
  std::vector<std::string> files;
  std::string encoding_name = "detect";
  std::string input_kind;  // "" : by each file's extension
  unsigned jobs = UsableProcessors();
  AnalysisLimits limits;
  std::uint64_t max_input_bytes = kDefaultMaxInputBytes;
  bool crlf = false;
  bool records = false;
  bool compare = false;
  CheckOptions checks;
};

// What --encoding accepts. CLI11 matches them in any case and hands on the
// spelling written here.
constexpr std::pair<const char*, InputEncoding> kEncodingNames[] = {
    {"detect", InputEncoding::kDetect},    {"utf-8", InputEncoding::kUtf8},
    {"utf-16le", InputEncoding::kUtf16Le}, {"utf-16be", InputEncoding::kUtf16Be},
    {"cp932", InputEncoding::kCp932},      {"shift_jis", InputEncoding::kCp932}};

InputEncoding EncodingNamed(const std::string& name) {
  for (const auto& [known, encoding] : kEncodingNames) {
    if (name == known) return encoding;
  }
  return InputEncoding::kDetect;
}

constexpr const char* kFooter =
    R"(Encodings: a byte order mark selects UTF-8, UTF-16LE or UTF-16BE; without
one the input is UTF-8 if it is valid UTF-8, otherwise CP932 (Shift_JIS as
saved on Windows). Input that is not valid in its encoding is an error, never
altered.

Output: UTF-8, one row of the tree per line. With several files each
output is headed by "==> FILE <==", but for the lines of --check, --format
json and html, which name their input themselves ("input" in the JSON, the
title of the report).

Checks: --check writes one line per finding, "FILE:請求項N: error: message
[code]" (warning, note likewise; the claim left out for the text as a
whole), then the counts. --check and --format json work also where the tree
cannot be drawn: that becomes a finding [exact-reading].

Comparison: --compare OLD NEW matches the claims of the two texts by their
text, lists what became of each (変更なし, 番号変更, 変更, 統合, 削除, 追加)
with its changed text, and finds citations left at a claim's old number.

Documents: a Word document (.docx) and a filing's HTML are read from their
claims section (【書類名】特許請求の範囲, or from 【請求項１】 on), a
publication's XML (JPO, WIPO ST.36, USPTO) from its <claims>; with --check its
<claim-ref> citations are compared with the reading. A document that is
damaged, encrypted, not of its kind or larger than --max-input-bytes once
expanded is named in a message, exit status 2.

Exit status: 0 if every input gave a tree, 1 if the analysis of an input
failed (a range it cannot read, an input or a tree over the limits, a
picture over its limits or its time budget for --format svg), 2 for
usage, file and encoding errors, documents that cannot be read and for
running out of memory,
3 with --check if a finding is an error, and with --compare if the claims of
NEW have an error (2 goes before 3). --format json
or html alone exits 0 whatever it finds.)";

// A decimal count in the range of std::uint64_t, rewritten without leading
// zeros: CLI11 alone would read "-1" as the largest value, "010" as octal and
// a count too large for 64 bits as the largest value.
CLI::Validator DecimalCount() {
  return CLI::Validator(
      [](std::string& value) -> std::string {
        std::uint64_t count = 0;
        const char* end = value.data() + value.size();
        const auto [stop, error] = std::from_chars(value.data(), end, count);
        if (error != std::errc() || stop != end) {
          return "'" + value + "' is not a count from 0 to " +
                 std::to_string(std::numeric_limits<std::uint64_t>::max());
        }
        value = std::to_string(count);
        return {};
      },
      "");
}

void DefineOptions(CLI::App& app, CliOptions& options) {
  app.add_option("FILE", options.files, "Claims text to read; - or none: standard input")
      ->type_name("");
  std::vector<std::string> encoding_names;
  for (const auto& [name, encoding] : kEncodingNames) encoding_names.emplace_back(name);
  app.add_option("--encoding", options.encoding_name,
                 "Encoding of the input (shift_jis is read as cp932)")
      ->transform(CLI::IsMember(encoding_names, CLI::ignore_case))
      ->type_name("NAME")
      ->capture_default_str();
  app.add_option("--input", options.input_kind,
                 "Kind of every input: docx, html (a filing's claims file), xml (a publication) "
                 "or text; by default by each file's extension (.docx, .html, .htm, .xml), "
                 "otherwise text")
      ->check(CLI::IsMember({"docx", "html", "xml", "text"}))
      ->type_name("KIND");
  app.add_option("--jobs", options.jobs,
                 "With --format jsonl: check this many documents at once (default: the processors this process may use)")
      ->check(CLI::Range(1u, 1024u))
      ->type_name("N");
  app.add_option("--max-rows", options.limits.max_rows,
                 "Refuse a tree of more rows (lines) than this")
      ->transform(DecimalCount())
      ->type_name("N")
      ->capture_default_str();
  app.add_option("--max-chars", options.limits.max_chars,
                 "Refuse a tree of more UTF-16 code units than this")
      ->transform(DecimalCount())
      ->type_name("N")
      ->capture_default_str();
  app.add_option("--max-input-bytes", options.max_input_bytes,
                 "Refuse an input of more bytes than this; reading stops there")
      ->transform(DecimalCount())
      ->type_name("N")
      ->capture_default_str();
  app.add_flag("--crlf", options.crlf,
               "End lines with CR LF: the tree text exactly as the analysis returns it");
  app.add_flag("--records", options.records,
               "Write the dependency records, one per line, instead of the tree");
  app.add_flag("--compare", options.compare,
               "Compare two claims sections, OLD and NEW (before and after an amendment): "
               "which claim each became, the changed texts, stale citations and the checks of "
               "NEW; --format json, tsv or csv for the document or the table");
  DefineCheckOptions(app, options.checks);
  app.set_version_flag("--version", std::string(kProgramName) + " " + ZELKIT_VERSION);
  app.footer(kFooter);
  app.failure_message([](const CLI::App*, const CLI::Error& error) {
    return std::string(kProgramName) + ": " + error.what() +
           "\nRun with --help for more information.\n";
  });
}

std::string FormatRecords(const DependencyRecords& records, bool crlf) {
  std::string lines;
  for (const Text& record : records) lines += ToUtf8(record) + (crlf ? "\r\n" : "\n");
  return lines;
}

// Writes the result of one input, after its heading, as the analysis goes.
// error_findings is set when --check finds an error.
void AnalyseInput(std::string bytes, DocumentKind kind, const CliOptions& options,
                  const std::string& name, TreeOutput& output, std::ostream& err, bool& error_findings) {
  DocumentClaims document;
  if (kind == DocumentKind::kText) {
    document.text = DecodeInput(bytes, EncodingNamed(options.encoding_name)).text;
  } else {
    document = ReadDocument(bytes, kind, name, {options.max_input_bytes, options.max_input_bytes});
  }
  // The bytes are not needed again: their memory serves the analysis.
  std::string().swap(bytes);
  const Text& text = document.text;
  // The exact reading reads Japanese alone: the tree of another language is
  // the full reading's, and it has no dependency records.
  const bool japanese = WantsChecks(options.checks) || LanguageOf(text, options.checks) == ClaimLanguage::kJapanese;
  if (WantsChecks(options.checks)) {
    WriteChecked(text, name, options.checks, options.limits, options.crlf, output, error_findings,
                 &document);
  } else if (!japanese && options.records) {
    throw RefusedInputError(std::string(kRecordsJapaneseOnly));
  } else if (options.checks.reading == "full" || !japanese) {
    WriteFullReadingTree(text, options.checks, options.limits, options.crlf, output);
  } else if (options.records) {
    output.Write(FormatRecords(AnalyseDependencies(text, options.limits), options.crlf));
  } else if (options.checks.reading == "exact") {
    WriteAnalysis(text, output, options.crlf ? LineBreak::kCrLf : LineBreak::kLf, options.limits);
  } else {
    // The tree a person is shown: where the exact reading would draw it
    // wrong, the full reading's, and standard error says why.
    const ShownTree shown = ShowTree(text, options.limits, ClaimLanguage::kJapanese);
    shown.tree.Write(output, options.crlf ? LineBreak::kCrLf : LineBreak::kLf);
    if (shown.Replaced()) err << kProgramName << ": " << name << ": " << shown.notice << '\n';
  }
  output.Finish();
}

// Text written out as it comes, each LF as CR LF where asked.
class LinesOut final : public TreeSink {
 public:
  LinesOut(std::ostream& out, bool crlf) : out_(out), crlf_(crlf) {}

  void Write(std::string_view block) override {
    if (!crlf_) {
      out_.write(block.data(), static_cast<std::streamsize>(block.size()));
      return;
    }
    std::string lines;
    lines.reserve(block.size() + block.size() / 16);
    for (const char c : block) {
      if (c == '\n') lines += '\r';
      lines += c;
    }
    out_.write(lines.data(), static_cast<std::streamsize>(lines.size()));
  }

 private:
  std::ostream& out_;
  bool crlf_;
};

// --input, else the file's extension; standard input is text unless named.
DocumentKind KindOfInput(const CliOptions& options, const std::string& file) {
  if (const auto named = DocumentKindNamed(options.input_kind)) return *named;
  return DocumentKindOfName(file);
}

void ReportFailure(std::ostream& err, const std::string& name, std::string_view message) {
  err << kProgramName << ": " << name << ": " << message << '\n';
}

// A file's name as the output names it: control characters (a line break,
// ESC) written as escapes, so that a name can neither split a line of the
// output nor steer the terminal.
std::string ShownName(std::string_view file) {
  std::string shown;
  for (const char c : file) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      shown += c;
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c == '\r') {
      shown += "\\r";
    } else {
      constexpr char kHex[] = "0123456789ABCDEF";
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    }
  }
  return shown;
}

// Analyses every input and writes each tree as it is drawn, after the checks
// that can fail, so that a failing input leaves no partial tree behind.
int AnalyseEveryInput(const CliOptions& options, std::istream& in, std::ostream& out,
                      std::ostream& err) {
  // Findings and JSON lines name their input themselves; every other output
  // of several inputs is headed by its input's name.
  const bool several = options.files.size() > 1;
  const bool self_named = options.checks.format == "json" || options.checks.format == "html" ||
                          (options.checks.check && options.checks.format == "tree");
  const bool headed = several && !self_named;
  CliOptions named = options;
  named.checks.name_inputs = several;
  int status = kExitOk;
  bool wrote_one = false;
  for (const std::string& file : options.files) {
    const bool is_stdin = file == "-";
    const std::string name = is_stdin ? std::string(kStandardInputName) : ShownName(file);
    const std::string heading =
        headed ? (wrote_one ? "\n" : "") + ("==> " + name + " <==\n") : std::string();
    // The tree "(1)" ends without a line break; every row is a line here.
    TreeOutput output(out, heading, !options.records && !options.crlf);
    try {
      bool error_findings = false;
      AnalyseInput(is_stdin ? ReadStream(in, options.max_input_bytes)
                            : ReadFile(file, options.max_input_bytes),
                   KindOfInput(options, is_stdin ? std::string() : file), named, name, output, err,
                   error_findings);
      if (error_findings && status != kExitTrouble) status = kExitErrorFindings;
      wrote_one = true;
    } catch (const AnalysisError& error) {
      // Also an input over --max-input-bytes.
      ReportFailure(err, name, ToUtf8(DisplayMessage(error)));
      status = std::max(status, kExitAnalysisFailed);
    } catch (const RefusedInputError& error) {
      ReportFailure(err, name, error.what());
      status = std::max(status, kExitAnalysisFailed);
    } catch (const std::bad_alloc&) {
      ReportFailure(err, name, kOutOfMemoryMessage);
      status = kExitTrouble;
    } catch (const std::length_error&) {
      // A size the standard library cannot even ask for.
      ReportFailure(err, name, kOutOfMemoryMessage);
      status = kExitTrouble;
    } catch (const std::exception& error) {
      // ReadError, DecodeError.
      ReportFailure(err, name, error.what());
      status = kExitTrouble;
    }
  }
  return status;
}

// --compare OLD NEW: both read as a single input is, then compared. A text
// that cannot be read is named with the side it stands for.
int CompareTwoInputs(const CliOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
  constexpr std::string_view kSides[] = {" (OLD)", " (NEW)"};
  Text texts[2];
  for (std::size_t side = 0; side < 2; ++side) {
    const std::string& file = options.files[side];
    const bool is_stdin = file == "-";
    const std::string name = (is_stdin ? std::string(kStandardInputName) : ShownName(file)) + std::string(kSides[side]);
    try {
      std::string bytes = is_stdin ? ReadStream(in, options.max_input_bytes) : ReadFile(file, options.max_input_bytes);
      const DocumentKind kind = KindOfInput(options, is_stdin ? std::string() : file);
      texts[side] = kind == DocumentKind::kText
                        ? DecodeInput(bytes, EncodingNamed(options.encoding_name)).text
                        : ReadDocument(bytes, kind, name, {options.max_input_bytes, options.max_input_bytes}).text;
    } catch (const AnalysisError& error) {
      ReportFailure(err, name, ToUtf8(DisplayMessage(error)));
      return kExitAnalysisFailed;
    } catch (const std::bad_alloc&) {
      ReportFailure(err, name, kOutOfMemoryMessage);
      return kExitTrouble;
    } catch (const std::exception& error) {
      ReportFailure(err, name, error.what());
      return kExitTrouble;
    }
  }
  try {
    const ClaimsComparison comparison =
        CompareClaims(texts[0], texts[1], options.limits, LanguageFromCode(options.checks.language),
                      OfficeFromCode(options.checks.office));
    const std::string& format = options.checks.format;
    LinesOut written(out, options.crlf);
    if (format == "json") {
      written.Write(ComparisonJson(comparison) + "\n");
    } else if (format == "tsv" || format == "csv") {
      written.Write(ComparisonTable(comparison, format == "tsv" ? TableFormat::kTsv : TableFormat::kCsv));
    } else {
      WriteComparisonText(comparison, written);
    }
    return HasErrorAfterAmendment(comparison) ? kExitErrorFindings : kExitOk;
  } catch (const std::bad_alloc&) {
    ReportFailure(err, options.files[1], kOutOfMemoryMessage);
    return kExitTrouble;
  }
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err) {
  CliOptions options;
  CLI::App app("Draws the claim tree of the claims section of a Japanese patent text.",
               kProgramName);
  DefineOptions(app, options);
  try {
    app.parse(std::vector<std::string>(args.rbegin(), args.rend()));  // CLI11 wants them reversed
  } catch (const CLI::ParseError& error) {
    const int shown = app.exit(error, out, err);
    // --help and --version are output like any other: one that cannot be
    // written is a failure.
    if (!out.flush()) {
      err << kProgramName << ": cannot write to standard output\n";
      return kExitTrouble;
    }
    return shown == 0 ? kExitOk : kExitTrouble;
  }
  if (const std::string conflict = CheckOptionsConflict(options.checks, options.records);
      !conflict.empty()) {
    err << kProgramName << ": " << conflict << "\nRun with --help for more information.\n";
    return kExitTrouble;
  }
  if (options.compare) {
    const std::string& format = options.checks.format;
    const char* conflict =
        options.files.size() != 2                                            ? "--compare takes two files, OLD and NEW"
        : options.records || options.checks.reading == "full"                ? "--compare cannot be combined with --records or --reading full"
        : options.checks.filed.has_value()                                   ? "--compare does not take --filed"
        : format != "tree" && format != "json" && format != "tsv" && format != "csv" ? "--compare writes --format tree, json, tsv or csv"
                                                                             : nullptr;
    if (conflict != nullptr) {
      err << kProgramName << ": " << conflict << "\nRun with --help for more information.\n";
      return kExitTrouble;
    }
  }
  if (options.checks.format == "jsonl") {
    if (options.compare || options.records || options.checks.reading == "full" || options.files.empty()) {
      err << kProgramName
          << ": --format jsonl takes folders or files, without --compare, --records or --reading full"
          << "\nRun with --help for more information.\n";
      return kExitTrouble;
    }
    CollectionOptions collection;
    collection.paths = options.files;
    collection.jobs = options.jobs;
    collection.input_kind = options.input_kind;
    collection.encoding = EncodingNamed(options.encoding_name);
    collection.max_input_bytes = options.max_input_bytes;
    collection.limits = options.limits;
    collection.language = LanguageFromCode(options.checks.language);
    collection.office = OfficeFromCode(options.checks.office);
    collection.filed = options.checks.filed;
    collection.check = options.checks.check;
    // A progress line only where a person watches it.
    collection.progress = &err == &std::cerr && isatty(STDERR_FILENO) != 0;
    const int status = WriteCollection(collection, out, err);
    if (!out.flush()) {
      err << kProgramName << ": cannot write to standard output\n";
      return kExitTrouble;
    }
    return status;
  }
  if (options.files.empty()) options.files.emplace_back("-");

  const int status = options.compare ? CompareTwoInputs(options, in, out, err)
                                     : AnalyseEveryInput(options, in, out, err);
  if (!out.flush()) {
    err << kProgramName << ": cannot write to standard output\n";
    return kExitTrouble;
  }
  return status;
}

}  // namespace zelkit::cli
