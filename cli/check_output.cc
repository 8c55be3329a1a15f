#include "check_output.h"

#include <CLI/CLI.hpp>

#include <cstddef>
#include <string>
#include <string_view>

#include "zelkit/documents.h"
#include "zelkit/picture.h"
#include "zelkit/wording.h"

namespace zelkit::cli {

namespace {

// In the compiler style: "FILE:請求項5: error: …", "FILE: warning: …" for
// the text as a whole.
void AppendFileFindingLine(std::string& out, const std::string& name, const Finding& finding,
                           std::string_view end) {
  out += name;
  out += finding.claim > 0 ? ":" : ": ";
  AppendFindingLine(out, finding);
  out += end;
}

std::string CountLines(const std::string& name, const ClaimsReport& report, std::string_view end) {
  std::string lines;
  for (const std::string& line : CountsLines(report)) lines += name + ": " + line + std::string(end);
  for (const std::string& line : MultiMultiLines(report)) lines += name + ": " + line + std::string(end);
  for (const std::string& line : OfficeLines(report)) lines += name + ": " + line + std::string(end);
  return lines;
}

// The report as the options ask: the findings and counts, or one format.
void WriteReport(const ClaimsReport& report, const std::string& name, const CheckOptions& options, bool crlf,
                 TreeSink& out, bool& errors) {
  const std::string_view end = crlf ? "\r\n" : "\n";
  if (options.check) {
    for (const Finding& finding : report.findings) errors = errors || finding.severity == Severity::kError;
  }
  // Several inputs: each line says whose it is, since one that fails has none.
  if (options.format == "json") {
    WriteReportJson(report, options.name_inputs ? std::string_view(name) : std::string_view(), out);
    out.Write(end);
    return;
  }
  if (options.format == "tsv") return WriteClaimsTable(report, TableFormat::kTsv, out);
  if (options.format == "csv") return WriteClaimsTable(report, TableFormat::kCsv, out);
  if (options.format == "dot") return WriteClaimsDot(report, out);
  // Standard input has no name worth a heading.
  if (options.format == "html") return WriteReportHtml(report, name == kStandardInputName ? "" : name, out);
  if (options.format == "svg") {
    if (const std::string limit = PictureLimitMessage(report); !limit.empty()) {
      throw RefusedInputError(limit);
    }
    std::string svg;
    try {
      svg = LayOutSvg(ClaimsDot(report));
    } catch (const PictureError& error) {
      // Over the time budget, say: no picture, as over the limits.
      throw RefusedInputError(PictureFailureMessage(error.what()));
    }
    return out.Write(svg);
  }
  // In blocks of some lines: the findings' lines are not held whole, and
  // the output is not written a line at a time (thousands of findings would
  // each cost a write to the system).
  constexpr std::size_t kBlock = std::size_t{64} << 10;
  std::string lines;
  lines.reserve(kBlock + 1024);
  lines += name + ": " + VerdictLine(report) + std::string(end);
  for (const Finding& finding : report.findings) {
    AppendFileFindingLine(lines, name, finding, end);
    if (lines.size() >= kBlock) {
      out.Write(lines);
      lines.clear();
    }
  }
  lines += CountLines(name, report, end);
  out.Write(lines);
}

}  // namespace

void DefineCheckOptions(CLI::App& app, CheckOptions& options) {
  app.add_flag("--check", options.check,
               "Write the findings of the checks (numbering, citations, the multi-multi rule, "
               "differences from the full reading), one per line, then the counts");
  app.add_option("--format", options.format,
                 "tree: the tree as text; json: one JSON document per input (claims, findings, "
                 "counts, tree), one per line; tsv, csv: the claims table; dot: the claims' picture "
                 "as a Graphviz graph; svg: the picture laid out; html: the report (counts, "
                 "findings, claims table, tree) as one HTML document to print on A4; jsonl: the "
                 "json lines of every document under the folders and files given, in the order "
                 "of their paths, with --jobs threads, and a summary")
      ->check(CLI::IsMember({"tree", "json", "tsv", "csv", "dot", "svg", "html", "jsonl"}))
      ->type_name("FORMAT")
      ->capture_default_str();
  app.add_option("--reading", options.reading,
                 "auto: the exact tree where both readings give the same tree, else the full "
                 "reading's, with a line on standard error that names the claim and phrase "
                 "where they part; exact: the tree as the claims are counted line by line; full: "
                 "the tree of the full reading, claims by their header numbers")
      ->check(CLI::IsMember({"auto", "exact", "full"}))
      ->type_name("READING")
      ->capture_default_str();
  app.add_option("--lang", options.language,
                 "Language of the claims: ja, en, zh or ko; detect: from the text. Claims in English, "
                 "Chinese or Korean are read by the full reading alone, and their plain tree is its tree")
      ->transform(CLI::IsMember({"detect", "ja", "en", "zh", "ko"}, CLI::ignore_case))
      ->type_name("LANG")
      ->capture_default_str();
  app.add_option("--office", options.office,
                 "Office whose rules and counts apply: jp, us, ep, cn or kr; default: by the language "
                 "(ja jp, en us, zh cn, ko kr)")
      ->transform(CLI::IsMember({"default", "jp", "us", "ep", "cn", "kr"}, CLI::ignore_case))
      ->type_name("OFFICE")
      ->capture_default_str();
  app.add_option_function<std::string>(
         "--filed",
         [&options](const std::string& written) { options.filed = FilingDateFromText(written); },
         "The application's filing date, YYYY-MM-DD: before 2022-04-01 the multi-multi rule does not "
         "apply at the JP office, and its findings are notes")
      ->check(CLI::Validator(
          [](const std::string& written) {
            return FilingDateFromText(written) ? std::string() : FilingDateMessage(written);
          },
          ""))
      ->type_name("YYYY-MM-DD");
}

ClaimLanguage LanguageOf(const Text& text, const CheckOptions& options) {
  return LanguageFromCode(options.language).value_or(DetectLanguage(text));
}

CheckRequest MakeCheckRequest(const Text& text, const CheckOptions& options, const AnalysisLimits& limits) {
  CheckRequest request;
  request.limits = limits;
  request.language = LanguageOf(text, options);
  request.office = OfficeFromCode(options.office);
  request.filed = options.filed;
  return request;
}

bool WantsChecks(const CheckOptions& options) {
  return options.check || options.format != "tree";
}

std::string CheckOptionsConflict(const CheckOptions& options, bool records) {
  if (records && (WantsChecks(options) || options.reading == "full")) {
    return "--records cannot be combined with --check, --format or --reading full";
  }
  return {};
}

void WriteChecked(const Text& text, const std::string& name, const CheckOptions& options,
                  const AnalysisLimits& limits, bool crlf, TreeSink& out, bool& errors,
                  const DocumentClaims* document) {
  // The findings and counts alone need no tree.
  CheckRequest request = MakeCheckRequest(text, options, limits);
  request.draw_trees = options.format != "tree";
  ClaimsReport report = CheckClaims(text, request);
  if (document != nullptr) AddWrittenCitationFindings(*document, report);
  WriteReport(report, name, options, crlf, out, errors);
}

void WriteFullReadingTree(const Text& text, const CheckOptions& options, const AnalysisLimits& limits, bool crlf,
                          TreeSink& out) {
  const ClaimsReport report = CheckClaims(text, MakeCheckRequest(text, options, limits));
  if (report.full_tree.empty()) throw TreeTooLargeError(report.full_tree_error);
  report.full_tree.Write(out, crlf ? LineBreak::kCrLf : LineBreak::kLf);
}

}  // namespace zelkit::cli
