// Two claims sections compared: the claims before an amendment and after it.
//
//   ClaimsComparison c = CompareClaims(before_text, after_text);
//   for (const ClaimCorrespondence& row : c.rows) …  // 補正前 → 補正後, 変更
//   for (const Finding& f : c.findings) …            // stale citations and the like
//   std::string table = ComparisonTable(c, TableFormat::kTsv);
//
// Claims are matched by their text, not by their numbers, so a renumbered
// claim is found under its new number: first the claims whose text is the
// same once citations and blanks are set aside, then the most alike of the
// rest (shared pairs of characters, at least half of them), then old claims
// whose text went into another claim (merged). A claim's citations are then
// followed through the match: a number that still names a claim's old place
// is a stale citation. Everything is linear in the two texts but for the
// character differences of changed claims, each bounded.
//
// Offsets in the findings and the edits are 0-based UTF-16 positions: of the
// text after the amendment in findings (a window selects the phrase there).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zelkit/common.h"
#include "zelkit/report.h"
#include "zelkit/wording.h"
#include "zelkit/zelkit.h"

namespace zelkit {

// What became of a claim (its text the same where only runs of blanks and
// line breaks differ): the same text under the same number; another
// number, its text the same or changed only where its citations follow the
// claims they cite to their new numbers; its text changed; two or more old
// claims in one new claim; gone or written （削除）; new.
enum class AmendmentChange { kUnchanged, kRenumbered, kChanged, kMerged, kDeleted, kAdded };

// A piece of a claim's text: kept, deleted from the old text, or inserted.
struct TextEdit {
  enum class Kind { kKept, kDeleted, kInserted };
  Kind kind = Kind::kKept;
  Text text;
};

// One line of the correspondence table.
struct ClaimCorrespondence {
  int before = 0;  // the old claim's number; 0 for an added claim
  int after = 0;   // the new claim's number; 0 for a claim gone
  AmendmentChange change = AmendmentChange::kUnchanged;
  // The claims each cites, as written, ascending: before in the old text,
  // after in the new one.
  std::vector<int> cites_before;
  std::vector<int> cites_after;
  // The old body turned into the new one, character by character, each on
  // one line (a run of blanks and line breaks is one space), for kChanged
  // and kMerged (the merged row of the claim the new one continues;
  // the row of the claim merged into it has none). A long rewrite that
  // cannot be followed within the bound is one deletion and one insertion.
  std::vector<TextEdit> edits;
};

// Codes of the comparison's own findings, on the claims after the
// amendment. Errors: "stale-citation" (a citation still names the number a
// cited claim had before it moved), "cites-removed-claim" (a citation names a
// claim that the amendment removed, and the number now names another claim).
// Notes: "citation-form-changed" (a citation changed between alternative
// and cumulative).
struct ClaimsComparison {
  ClaimsReport before;  // CheckClaims of each text, trees not drawn
  ClaimsReport after;
  // One row per claim of either text: by the new number, a claim gone after
  // the claim that came before it in the old text.
  std::vector<ClaimCorrespondence> rows;
  std::vector<Finding> findings;  // the comparison's own, in text order
  // Per finding of after.findings: true when the old claims had no such
  // finding (same code) for the claim it was matched to.
  std::vector<bool> after_finding_is_new;
};

// Never throws AnalysisError, like CheckClaims: what cannot be read is a
// finding of the report it belongs to. Language and office as in
// CheckRequest, for both texts: unset, each text's own language and that
// language's office.
ClaimsComparison CompareClaims(const Text& before_text, const Text& after_text,
                               const AnalysisLimits& limits = {},
                               std::optional<ClaimLanguage> language = std::nullopt,
                               std::optional<PatentOffice> office = std::nullopt);

// Whether the claims after the amendment have an error: a check's or the
// comparison's own.
bool HasErrorAfterAmendment(const ClaimsComparison& comparison);

// ---------------------------------------------------------------------------
// The comparison worded, once for every front end (UTF-8).


// The table's header and rows: 補正前, 補正後, 変更, 補正前の引用, 補正後の引用;
// numbers plain ("" where there is none), citations "1,2".
TableCells ComparisonTableCells(const ClaimsComparison& comparison);

// The same as TSV or CSV, lines ended by LF.
std::string ComparisonTable(const ClaimsComparison& comparison, TableFormat format);

// The counts before and after, and how many claims the amendment adds or
// takes away:
//   "補正前：請求項 5（削除 0）、独立 1（請求項 1）、…"
//   "補正後：請求項 4（削除 0）、独立 1（請求項 1）、…"
//   "請求項の数：5 → 4（1 減）"
std::vector<std::string> ComparisonCountsLines(const ClaimsComparison& comparison);


// The findings as every front end lists them: the comparison's own, then the
// checks' of the claims after the amendment, the message of each that the
// old claims did not have beginning with kNewFindingMark.
inline constexpr std::u16string_view kNewFindingMark = u"［新規］";
std::vector<Finding> ComparisonFindings(const ClaimsComparison& comparison);

// The name a saved comparison is offered under, as the other results'
// (kTreeFileName and the rest, zelkit/wording.h).
inline constexpr std::string_view kComparisonFileName = "amendment_comparison";

// The whole comparison as text: the counts lines, the table (one line per
// row, a changed claim's edited text under it) and ComparisonFindings, one
// per line as FindingsText writes them. Lines ended by LF.
std::string ComparisonText(const ClaimsComparison& comparison);
// The same, handed to sink in blocks as it is written: the text of tens of
// thousands of claims is never held whole.
void WriteComparisonText(const ClaimsComparison& comparison, TreeSink& sink);

// As one line of JSON: "before" and "after" (each "claims", "findings",
// "counts" as WriteReportJson writes them, without trees), "rows" (before, after,
// change, cites_before, cites_after, edits as [op, text] with op "=", "-",
// "+"), "findings", and "new_findings" (indices into after.findings).
std::string ComparisonJson(const ClaimsComparison& comparison);

}  // namespace zelkit
