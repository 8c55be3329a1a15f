// The claim model of Zelkit's public surface: what the full reading finds in
// a claims text (claims and their citations), what the checks find in them,
// and the report that holds both. CheckClaims (zelkit/zelkit.h, start there)
// makes it; the formats and the front ends read it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zelkit/common.h"

namespace zelkit {

// How rows end in a tree written out: CR LF as in RunAnalysis, or LF alone.
enum class LineBreak { kCrLf, kLf };

// Receives a tree (WriteAnalysis, ReportTree::Write) or a report's format
// (WriteReportJson and the others in zelkit/zelkit.h), in order, in blocks.
class TreeSink {
 public:
  virtual ~TreeSink() = default;
  // The next piece of the text in UTF-8; a row or a line may be split
  // between two blocks. An exception thrown here ends the writing.
  virtual void Write(std::string_view block) = 0;
};

// A sink that keeps what it is given, for outputs small enough to hold.
class StringSink final : public TreeSink {
 public:
  void Write(std::string_view block) override { text.append(block); }
  std::string text;
};

// One of a report's trees, kept as the index it is drawn from, never as its
// text: a tree of 10^6 rows takes the claims' memory here, not the 10^8
// bytes of its text, and is written on demand as the tool writes
// RunAnalysis's tree, block by block. Copies share the index; it is never
// changed once made, so copies may be used on several threads at once.
//
//   report.full_tree.Write(sink, LineBreak::kLf);   // memory independent of the tree
//   Text whole = report.exact_tree.ToText();        // == RunAnalysis(text)
//
// A default-made tree is empty: the tree failed or was not asked for.
class ReportTree {
 public:
  struct Drawing;  // the index and its measured size (internal)

  ReportTree() = default;
  explicit ReportTree(std::shared_ptr<const Drawing> drawing) : drawing_(std::move(drawing)) {}

  bool empty() const { return drawing_ == nullptr; }
  // Rows that show a claim (lines of the text); 0 when empty.
  std::uint64_t lines() const;
  // The text's UTF-16 code units with CR LF; 0 when empty.
  std::uint64_t size() const;

  // The text in UTF-8 into sink, rows ended by line_break, in blocks of about
  // 128 KiB; nothing when empty.
  void Write(TreeSink& sink, LineBreak line_break = LineBreak::kCrLf) const;
  // The text whole, as RunAnalysis returns it ("" when empty): memory grows
  // with the tree.
  Text ToText() const;
  // The first max_lines lines in UTF-8, each ended by LF but the last one,
  // with memory and time for those lines alone.
  std::string FirstLines(std::uint64_t max_lines) const;

  // The same tree (the same roots and the same claims under each claim).
  bool operator==(const ReportTree& other) const;

  const Drawing* drawing() const { return drawing_.get(); }

 private:
  std::shared_ptr<const Drawing> drawing_;
};

// The day an application was filed (or is to be), which decides the rules
// that apply to its claims.
using FilingDate = std::chrono::year_month_day;

// The first filing day of the multi-multi rule (特許法施行規則第２４条の３第５号):
// an application filed before it may hold multi-multi claims.
inline constexpr FilingDate kMultiMultiRuleFrom{std::chrono::year{2022}, std::chrono::month{4},
                                                std::chrono::day{1}};

enum class ClaimKind { kIndependent, kDependent, kDeleted };

// One claim a reference names. A range names every claim in it, each with its
// own citation and the same phrase, up to the highest claim header: the
// claims above it are named in a "missing-claim" finding instead. The work is
// linear in the text and the citations; past AnalysisLimits::max_citations
// no further reference is read ("too-many-citations").
struct Citation {
  int claim = 0;             // the number as written
  bool alternative = false;  // in a list with 又は … or followed by いずれか/何れか/のうち
  std::size_t phrase_begin = 0;  // the whole reference: 請求項 to the last number
  std::size_t phrase_end = 0;
};

struct Claim {
  int number = 0;  // its header's number
  ClaimKind kind = ClaimKind::kIndependent;
  std::vector<Citation> cites;  // in text order; a range's claims ascending
  std::size_t header_begin = 0;  // 【 to 】 of its header
  std::size_t header_end = 0;
  std::size_t body_begin = 0;  // its text without the blanks at either end
  std::size_t body_end = 0;
  // Cites two or more other claims in the alternative (マルチクレーム).
  bool multiple_dependent = false;
  // A multiple-dependent claim that cites a multiple-dependent claim in the
  // alternative, directly or through claims that each cite a single claim.
  bool multi_multi = false;
  bool cites_multi_multi = false;  // cites a multi-multi claim, directly or not
  // A dependent claim whose subject names another kind of thing than the
  // claims it cites (請求項１に記載の装置を用いた測定方法): an independent
  // claim written in citing form (引用形式の独立), "category-change".
  bool category_change = false;
  // Paths from this claim to an independent claim along the citations the
  // full tree draws, kCountSaturated past 64 bits: 1 for an independent claim
  // (or one whose citations all go nowhere), 0 for a deleted claim and for a
  // repeated number. ClaimCounts::combinations is their sum.
  std::uint64_t combinations = 0;
  // Rows of the exact tree that show the claim numbered by this claim's place
  // among the claims (the exact reading numbers claims so): the table's
  // count. 0 when the exact tree failed.
  std::uint64_t exact_tree_rows = 0;
};

enum class Severity { kError, kWarning, kNote };

// "error", "warning", "note"; "independent", "dependent", "deleted".
std::string_view SeverityName(Severity severity);
std::string_view ClaimKindName(ClaimKind kind);

// One thing the checks found. Codes are stable, for scripts. Errors:
// "numbering", "no-claims" (請求項, claim, 权利要求 or 청구항 in the text but
// no claim found; claim 0), "missing-claim", "deleted-claim", "self-reference",
// "later-reference" (a claim citing a later one, also beside
// "deleted-claim"), "multi-multi", "cites-multi-multi", "claim-line" (a
// claim that does not start its own line under one numbered header; claim
// 0 for a header without a number), "citation-by-number" (前記請求項,
// 前項記載の: a claim cited without its number), "multiple-cumulative" (US,
// CN, KR: a multiple-dependent claim citing claims cumulatively). Warnings:
// "multi-multi-cumulative" (a multiple-dependent claim citing one
// cumulatively), "unread-citation" (請求項, claim, 权利要求, 청구항 or 항 with
// a number the reading could not turn into a citation), "exact-reading" (the tree differs from the full
// reading, or cannot be drawn), "too-many-citations", "unreadable-character" (U+FFFD in a claim: a NUL or
// bytes a document could not decode stood there), "antecedent" (前記X, 該X,
// 上記X or 当該X, in English "the X" or "said X", with no X before it; the
// phrase runs from the reference word to the term's end). Notes: "category-change" (see Claim::category_change;
// the phrase is the subject), "self-naming" (a claim whose first words name
// itself as the subject, 請求項２記載の発明は、 in claim 2: not read as a
// citation; the phrase is those words).
struct Finding {
  std::string code;
  int claim = 0;  // the claim at fault; 0 for the text as a whole
  Severity severity = Severity::kError;
  Text message;   // Japanese: the claim, the phrase, what to do
  std::size_t phrase_begin = 0;  // the phrase at fault; begin == end: none
  std::size_t phrase_end = 0;
  // multi-multi and cites-multi-multi: the claims that make it, from this
  // claim to the multiple-dependent claim (5, 4, 3). At most kMaxChain
  // numbers: a longer chain keeps its first kMaxChain − 1 and its last.
  std::vector<int> chain;
  static constexpr std::size_t kMaxChain = 16;
};

// Every code a finding of CheckClaims may carry, and "written-citation", of
// a document's own citations (AddWrittenCitationFindings, zelkit/documents.h),
// in the order above. A new check adds its code here; the manual page and the
// tests are held to this list.
std::span<const std::string_view> FindingCodes();


struct ClaimCounts {
  std::uint64_t claims = 0;  // claim headers, deleted claims included
  std::uint64_t deleted = 0;
  std::uint64_t independent = 0;
  std::vector<int> independent_claims;
  std::uint64_t dependent = 0;
  std::uint64_t multiple_dependent = 0;
  std::uint64_t multi_multi = 0;
  std::uint64_t cites_multi_multi = 0;
  std::uint64_t citations = 0;       // claims named by the phrases read, a range's each
  std::uint64_t unread_phrases = 0;  // "unread-citation" findings
  std::uint64_t exact_tree_rows = 0;  // lines of the exact tree; 0 when it failed
  std::uint64_t full_tree_rows = 0;   // lines of the full reading's tree
  // Paths from each claim to an independent claim, summed over the claims,
  // along the citations the full tree draws; kCountSaturated past 64 bits.
  std::uint64_t combinations = 0;
};

// The language a claims section is written in, and the office whose rules
// and counts apply. Japanese is read in two ways (the exact reading and the
// full one); English, Chinese and Korean by the full reading alone.
enum class ClaimLanguage { kJapanese, kEnglish, kChinese, kKorean };
enum class PatentOffice { kJp, kUs, kEp, kCn, kKr };


// The claims as the office counts them for its fees (the amounts change;
// the counts do not). Deleted claims are never counted.
struct OfficeCounts {
  // The claims counted: for the US each multiple-dependent claim counts as
  // the number of claims it refers to, and a claim that depends on it (or on
  // a claim that does) as that number again; elsewhere each claim once.
  std::uint64_t claims = 0;
  std::uint64_t independent = 0;
  // Above the claims an office's basic fee covers: US 20, EP 15, CN 10; 0
  // where every claim is counted (JP, KR).
  std::uint64_t claims_over = 0;
  std::uint64_t independent_over = 0;  // US: above 3
  bool multiple_dependent_fee = false;  // US: a multiple-dependent claim is present
};

struct ClaimsReport {
  std::vector<Claim> claims;  // in text order
  std::vector<Finding> findings;  // by claim, then in the order found
  ClaimCounts counts;
  // RunAnalysis's tree, byte for byte (exact_tree.ToText()); empty when the
  // exact reading failed (a finding "exact-reading" says why; RunAnalysis
  // never returns "") and when it was not asked for
  // (CheckRequest::draw_trees): whether it could be drawn is whether
  // exact_tree_error is empty.
  ReportTree exact_tree;
  Text exact_tree_error;  // the exact reading's error message; "" when it drew
  // The full reading's tree: claims by header number, each under every
  // earlier, existing, not deleted claim it cites, same glyphs and limits.
  // Empty when it is over the limits (full_tree_error then says why) or was
  // not asked for.
  ReportTree full_tree;
  Text full_tree_error;
  // As read, detected or asked for (CheckRequest). For a language other
  // than Japanese there is no exact reading: exact_tree is the full
  // reading's tree (the same as full_tree) and the counts' exact_tree_rows
  // its rows.
  ClaimLanguage language = ClaimLanguage::kJapanese;
  PatentOffice office = PatentOffice::kJp;
  OfficeCounts office_counts;
  // As asked for (CheckRequest::filed); unset: the rules of today. Filed
  // before kMultiMultiRuleFrom at the JP office, the multi-multi findings
  // ("multi-multi", "cites-multi-multi", "multi-multi-cumulative") are notes.
  std::optional<FilingDate> filed;
};

}  // namespace zelkit
