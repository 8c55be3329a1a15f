// RunAnalysis on any text: every run ends with a well-formed claim tree, or
// with EConvertError or TreeTooLargeError. Anything else (another exception,
// a malformed tree, a tree that disagrees with its records) aborts, and
// libFuzzer reports the input as a crash.
//
// CheckClaims on the same text, read as Japanese: it never throws; its exact
// tree is RunAnalysis's, or empty with that run's error; its claims,
// citations and findings point into the text; the full reading's tree is
// well-formed against its records; the JSON document parses. Read as
// English, Chinese and Korean in turn, by the full reading alone: the same,
// but for the exact tree, which is the full reading's.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include <set>

#include "formats/report_json.h"
#include "full/full_reading.h"
#include "full/full_tree.h"
#include "support/full_tree_records.h"
#include "fuzz_text.h"
#include "zelkit/zelkit.h"

namespace zelkit::fuzz {
namespace {

// Small enough that every run stays fast, large enough for real trees. With
// ZELKIT_FUZZ_LIMITS=default in the environment the target runs under the
// limits every user gets instead, where the slowest accepted inputs lie.
constexpr AnalysisLimits kLoweredLimits{
    .max_rows = 20'000, .max_chars = 1'000'000, .max_reference_chars = 1'000'000};
AnalysisLimits fuzz_limits = kLoweredLimits;  // set once, before the first input

// The JSON document is parsed only where both trees together come to no more
// code units than this.
constexpr std::uint64_t kParsedTreeUnits = 100'000;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "analysis fuzzer: %s\n", what.c_str());
  std::abort();
}

void Expect(bool holds, const char* what) {
  if (!holds) Fail(what);
}

enum class Ending { kDone, kConvertError, kTooLarge };

struct Outcome {
  Ending ending = Ending::kDone;
  Text message;
};

bool EndsWith(std::u16string_view s, std::u16string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Runs step and sorts its ending; any error but the two an input may cause
// is a failure.
template <typename Step>
Outcome RunStep(const char* name, Step step) {
  try {
    step();
    return {};
  } catch (const EConvertError& error) {
    Expect(error.message().starts_with(u"'") && EndsWith(error.message(), u"' は整数ではありません"),
           "EConvertError with a malformed message");
    return {Ending::kConvertError, error.message()};
  } catch (const TreeTooLargeError& error) {
    Expect(!error.message().empty(), "TreeTooLargeError without a message");
    return {Ending::kTooLarge, error.message()};
  } catch (const std::exception& error) {
    Fail(std::string(name) + " threw an unexpected exception: " + error.what());
  } catch (...) {
    Fail(std::string(name) + " threw something that is no std::exception");
  }
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A record is "(*)" or labels "(n)" joined by ",", n being digits as written.
// A label may be empty: a list that ends in two separators (請求項1、、)
// leaves an empty number, which names no claim.
void CheckRecord(std::u16string_view record) {
  if (record == u"(*)") return;
  Expect(record.size() >= 2 && record.front() == u'(' && record.back() == u')',
         "a record that is not in brackets");
  const std::u16string_view inner = record.substr(1, record.size() - 2);
  for (std::size_t i = 0; i < inner.size(); ++i) {
    if (IsDigit(inner[i])) continue;
    Expect(inner.substr(i).starts_with(u"),("), "a malformed record");
    i += 2;
  }
}

// One drawn row: fillers and bars, a connector unless it is a root, and the
// claim number without brackets or leading zeros.
struct Row {
  std::size_t depth = 0;  // 0 for a root
  std::u16string_view prefix;
  char16_t connector = 0;
  std::size_t claim = 0;
};

Row ParseRow(std::u16string_view text, std::size_t claim_count) {
  Row row;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == u'　' || text[i] == u'｜')) ++i;
  row.prefix = text.substr(0, i);
  if (i < text.size() && (text[i] == u'├' || text[i] == u'└')) {
    row.connector = text[i++];
    row.depth = row.prefix.size() + 1;
  }
  Expect(row.connector != 0 || row.prefix.empty(), "a root row with fillers or bars");
  Expect(i < text.size() && text[i] != u'0', "a row without a claim number, or with a leading 0");
  for (; i < text.size(); ++i) {
    Expect(IsDigit(text[i]), "a row with a character other than digits and the four glyphs");
    // Claim numbers are bounded by the records, so this cannot overflow.
    row.claim = row.claim * 10 + static_cast<std::size_t>(text[i] - u'0');
    Expect(row.claim <= claim_count, "a row with a claim number above the number of records");
  }
  return row;
}

std::vector<std::u16string_view> SplitRows(std::u16string_view tree) {
  std::vector<std::u16string_view> rows;
  std::size_t start = 0;
  for (std::size_t end = tree.find(u"\r\n"); end != std::u16string_view::npos;
       end = tree.find(u"\r\n", start)) {
    rows.push_back(tree.substr(start, end - start));
    start = end + 2;
  }
  Expect(start == tree.size(), "a tree that does not end with CR LF");
  return rows;
}

bool Names(std::u16string_view record, std::size_t claim) {
  const std::string digits = std::to_string(claim);
  return record.find(u"(" + Text(digits.begin(), digits.end()) + u")") != std::u16string_view::npos;
}

// The tree against its records: roots are claim 1 and the independent
// claims in order; every child names its parent, siblings ascend, and a row
// has children only where the claim's dependents are shown (a root, or a
// claim shown under a lower claim). The glyphs: "├" for a row with a later
// sibling, "└" for the last one, and a bar in column c exactly where the
// row's ancestor at depth c has a later sibling.
void CheckTree(const Text& tree, const DependencyRecords& records) {
  if (records.empty()) {
    Expect(tree == u"(1)", "no records, yet the tree is not (1)");
    return;
  }
  Expect(tree.size() <= fuzz_limits.max_chars, "a tree over the character limit");
  const std::vector<std::u16string_view> texts = SplitRows(tree);
  Expect(texts.size() <= fuzz_limits.max_rows, "a tree over the row limit");
  std::vector<Row> rows;
  rows.reserve(texts.size());
  for (const std::u16string_view text : texts) rows.push_back(ParseRow(text, records.size()));
  Expect(!rows.empty() && rows[0].depth == 0 && rows[0].claim == 1, "the tree does not start with 1");

  std::vector<std::size_t> roots;
  for (std::size_t c = 2; c <= records.size(); ++c) {
    if (records[c - 1] == u"(*)") roots.push_back(c);
  }
  std::size_t next_root = 0;
  std::vector<bool> later_sibling(rows.size(), false);
  std::vector<std::size_t> open;  // open[d]: the row index of the ancestor at depth d
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    Expect(row.depth <= open.size(), "a row more than one level deeper than the row above");
    if (row.depth < open.size()) {
      const std::size_t sibling = open[row.depth];
      later_sibling[sibling] = true;
      Expect(rows[sibling].claim < row.claim, "siblings not in ascending claim order");
      open.resize(row.depth);
    }
    if (row.depth == 0) {
      if (i > 0) {
        Expect(next_root < roots.size() && roots[next_root] == row.claim,
               "a root that is not the next independent claim");
        ++next_root;
      }
    } else {
      const Row& parent = rows[open.back()];
      Expect(Names(records[row.claim - 1], parent.claim), "a child whose record does not name its parent");
      Expect(parent.depth == 0 || parent.claim > rows[open[parent.depth - 1]].claim,
             "children under a claim shown under a claim with a higher number");
    }
    open.push_back(i);
  }
  Expect(next_root == roots.size(), "an independent claim missing from the roots");

  open.clear();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    open.resize(row.depth);
    open.push_back(i);
    if (row.depth == 0) continue;
    Expect((row.connector == u'├') == later_sibling[i], "a connector that does not match the siblings");
    for (std::size_t column = 1; column < row.depth; ++column) {
      const bool bar = row.prefix[column - 1] == u'｜';
      Expect(bar == later_sibling[open[column]], "a bar or filler that does not match the ancestors");
    }
  }
}

void CheckClaimSpans(const Text& text, const Claim& claim, std::size_t& last_header,
                     ClaimLanguage language = ClaimLanguage::kJapanese) {
  const bool japanese = language == ClaimLanguage::kJapanese;
  // Claims deleted together ("2-5. (Canceled)") share their header.
  Expect((claim.header_begin >= last_header || (!japanese && claim.kind == ClaimKind::kDeleted)) &&
             claim.header_begin < claim.header_end && claim.header_end <= claim.body_begin &&
             claim.body_begin <= claim.body_end && claim.body_end <= text.size(),
         "claim offsets out of order or outside the text");
  Expect(!japanese || (text[claim.header_begin] == u'【' && text[claim.header_end - 1] == u'】'),
         "a header that is not in brackets");
  last_header = claim.header_end;
  std::set<int> alternatives;
  for (const Citation& citation : claim.cites) {
    Expect(citation.phrase_begin >= claim.body_begin && citation.phrase_end <= claim.body_end &&
               citation.phrase_begin < citation.phrase_end,
           "a citation phrase outside its claim's body");
    Expect(!japanese || std::u16string_view(text).substr(citation.phrase_begin).starts_with(u"請求項"),
           "a citation phrase that does not start with 請求項");
    if (citation.alternative && citation.claim != claim.number) alternatives.insert(citation.claim);
  }
  Expect((claim.kind == ClaimKind::kDependent) == !claim.cites.empty(), "a kind that does not fit the citations");
  Expect(claim.multiple_dependent == (alternatives.size() >= 2), "multiple_dependent that does not fit the citations");
  Expect(!claim.multi_multi || claim.multiple_dependent, "a multi-multi claim that is not multiple-dependent");
}

void CheckFindings(const Text& text, const ClaimsReport& report) {
  const std::span<const std::string_view> codes = FindingCodes();
  for (const Finding& finding : report.findings) {
    Expect(std::find(codes.begin(), codes.end(), finding.code) != codes.end(), "a finding with an unknown code");
    Expect(!finding.message.empty(), "a finding without a message");
    Expect(finding.phrase_begin <= finding.phrase_end && finding.phrase_end <= text.size(),
           "a finding's phrase outside the text");
    if (finding.code == "multi-multi" || finding.code == "cites-multi-multi" ||
        finding.code == "multi-multi-cumulative") {
      Expect(finding.chain.size() >= 2 && finding.chain.size() <= Finding::kMaxChain &&
                 finding.chain.front() == finding.claim,
             "a multi-multi chain that does not start at its claim");
    }
  }
}

// The text read as another language: the full reading alone, its tree the
// report's tree.
void CheckForeignReport(const Text& text, ClaimLanguage language) {
  ClaimsReport report;
  try {
    CheckRequest request;
    request.limits = fuzz_limits;
    request.language = language;
    report = CheckClaims(text, request);
  } catch (const std::exception& error) {
    Fail(std::string("CheckClaims threw on another language: ") + error.what());
  }
  Expect(report.exact_tree == report.full_tree && report.exact_tree_error == report.full_tree_error,
         "another language's tree that is not the full reading's");
  std::size_t last_header = 0;
  for (const Claim& claim : report.claims) CheckClaimSpans(text, claim, last_header, language);
  CheckFindings(text, report);
  if (!report.full_tree.empty() && report.full_tree.size() <= kParsedTreeUnits) {
    const FullReading reading = ReadClaimsFully(text, language, fuzz_limits);
    CheckTree(report.full_tree.ToText(), testing::FullTreeRecords(reading, BuildClaimGraph(reading.claims), fuzz_limits));
  }
}

// The report against the exact run (its tree or its error) and the text.
void CheckReport(const Text& text, const Outcome& run, const Text& tree) {
  ClaimsReport report;
  try {
    CheckRequest request;
    request.limits = fuzz_limits;
    request.language = ClaimLanguage::kJapanese;
    report = CheckClaims(text, request);
  } catch (const std::exception& error) {
    Fail(std::string("CheckClaims threw: ") + error.what());
  }
  if (run.ending == Ending::kDone) {
    // Drawn whole only where it is small: its text is RunAnalysis's drawing
    // of the same index, and a large one would double the target's memory.
    const bool same = tree.size() <= kParsedTreeUnits ? report.exact_tree.ToText() == tree
                                                      : report.exact_tree.size() == tree.size();
    Expect(same && report.exact_tree_error.empty(), "an exact tree that is not RunAnalysis's");
  } else {
    Expect(report.exact_tree.empty() && report.exact_tree_error == run.message,
           "a failed exact reading that is not RunAnalysis's failure");
    bool reported = false;
    for (const Finding& finding : report.findings) reported = reported || finding.code == "exact-reading";
    Expect(reported, "a failed exact reading without an exact-reading finding");
  }
  std::size_t last_header = 0;
  std::uint64_t deleted = 0;
  for (const Claim& claim : report.claims) {
    CheckClaimSpans(text, claim, last_header);
    deleted += claim.kind == ClaimKind::kDeleted ? 1 : 0;
  }
  Expect(report.counts.claims == report.claims.size() && report.counts.deleted == deleted &&
             report.counts.deleted + report.counts.independent + report.counts.dependent == report.counts.claims,
         "counts that do not add up");
  CheckFindings(text, report);

  if (report.full_tree.empty()) {
    Expect(!report.full_tree_error.empty(), "no full tree and no reason");
  } else if (report.full_tree != report.exact_tree || run.ending != Ending::kDone) {
    // The same index as the exact tree's is the same tree, checked already.
    const FullReading reading = ReadClaimsFully(text, fuzz_limits);
    CheckTree(report.full_tree.ToText(), testing::FullTreeRecords(reading, BuildClaimGraph(reading.claims), fuzz_limits));
  }
  // The document of a large tree is hundreds of megabytes, its parse far
  // more: the outputs target checks those as they are written.
  if (report.exact_tree.size() + report.full_tree.size() <= kParsedTreeUnits) {
    const nlohmann::json document = nlohmann::json::parse(ReportJson(report));
    Expect(document["claims"].size() == report.claims.size(), "JSON that lost claims");
  }
}

}  // namespace
}  // namespace zelkit::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* limits = std::getenv("ZELKIT_FUZZ_LIMITS");
  if (limits != nullptr && std::string_view(limits) == "default") {
    zelkit::fuzz::fuzz_limits = zelkit::AnalysisLimits{};
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelkit;
  using namespace zelkit::fuzz;
  const Text text = FuzzText(std::string_view(reinterpret_cast<const char*>(data), size));

  DependencyRecords records;
  const Outcome scan = RunStep("AnalyseDependencies", [&] { records = AnalyseDependencies(text, fuzz_limits); });
  for (const Text& record : records) CheckRecord(record);

  Text tree;
  const Outcome run = RunStep("RunAnalysis", [&] { tree = RunAnalysis(text, fuzz_limits); });
  CheckReport(text, run, tree);
  constexpr ClaimLanguage kOthers[] = {ClaimLanguage::kEnglish, ClaimLanguage::kChinese, ClaimLanguage::kKorean};
  CheckForeignReport(text, kOthers[size % 3]);
  if (scan.ending != Ending::kDone) {
    // The run stops at the same point, with the same error.
    Expect(run.ending == scan.ending && run.message == scan.message,
           "RunAnalysis and AnalyseDependencies end differently");
    return 0;
  }
  Expect(run.ending != Ending::kConvertError, "a conversion error after the records were built");
  if (run.ending == Ending::kDone) CheckTree(tree, records);
  return 0;
}
