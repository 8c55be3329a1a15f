// The tree a front end shows first: the exact reading's where it is right,
// the full reading's where the exact one would draw a wrong tree, and the
// sentence that tells the user which one is shown and why.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "checks/exact_comparison.h"
#include "checks/messages.h"
#include "draw/write_claim_tree.h"
#include "formats/report_text.h"
#include "full/full_reading.h"
#include "full/language.h"
#include "full/full_tree.h"
#include "text/text.h"
#include "zelkit/wording.h"
#include "zelkit/zelkit.h"

namespace zelkit {

namespace {

constexpr std::size_t kNowhere = std::numeric_limits<std::size_t>::max();

// A place where the exact tree parts from the full one, worded as the cause
// of the choice: "行ごとの読みでは請求項４の「…」を読めない", to stand before
// "ため、…". at orders the places by where they stand in the text.
struct Cause {
  std::size_t at = kNowhere;
  Text words;
};

Text ClaimPhrase(TextView text, int claim, std::size_t begin, std::size_t end) {
  return ClaimName(claim) + u"の" + Quote(text, begin, end);
}

// Whether begin is where the header of the first claim numbered claim
// starts: a difference placed there has no phrase of its own to quote.
bool IsHeader(const FullReading& reading, const ClaimGraph& graph, int claim, std::size_t begin) {
  const std::size_t found = graph.first_by_number.Find(claim);
  return found != ClaimsByNumber::kNone && reading.claims[found].header_begin == begin;
}

Text CauseOf(TextView text, const FullReading& reading, const ClaimGraph& graph, const ExactReading& exact,
             const ExactDifference& difference) {
  using Kind = ExactDifference::Kind;
  const bool has_phrase = difference.end > difference.begin;
  switch (difference.kind) {
    case Kind::kFailure:
      if (difference.claim > 0 && has_phrase && !IsHeader(reading, graph, difference.claim, difference.begin)) {
        return ClaimPhrase(text, difference.claim, difference.begin, difference.end) + u"を行ごとの読みでは読めない";
      }
      if (difference.claim > 0) return ClaimName(difference.claim) + u"を行ごとの読みでは読めない（" + exact.failure + u"）";
      if (has_phrase) return u"請求項の外の" + Quote(text, difference.begin, difference.end) + u"の行を行ごとの読みでは読めない";
      if (exact.conversion_failed && exact.failed_line < text.size()) {
        // A line outside the claims with no heading to name: its start.
        const std::size_t end = std::min(text.find_first_of(u"\r\n", exact.failed_line), text.size());
        return u"請求項の外の" + Quote(text, exact.failed_line, std::min(end, exact.failed_line + 20)) +
               u"で始まる行を行ごとの読みでは読めない（" + exact.failure + u"）";
      }
      return u"行ごとの読みでは樹形図を描けない（" + exact.failure + u"）";
    case Kind::kCitations: {
      const bool quoted = has_phrase && !IsHeader(reading, graph, difference.claim, difference.begin);
      const Text what = quoted ? ClaimPhrase(text, difference.claim, difference.begin, difference.end)
                               : ClaimName(difference.claim) + u"の引用";
      if (difference.tree_reads.empty()) {
        return u"行ごとの読みでは" + what + u"を引用と読まず、" + ClaimName(difference.claim) +
               u"を独立した請求項として描く";
      }
      return u"行ごとの読みでは" + what + u"を" + ClaimList(difference.tree_reads) + u"への引用と読む";
    }
    case Kind::kExtraLine:
      if (difference.owner > 0) {
        return u"行ごとの読みでは" + ClaimPhrase(text, difference.owner, difference.begin, difference.end) +
               u"から後の部分を別の請求項と数える";
      }
      if (difference.begin == 0 && (text.empty() || text[0] != u'【')) {
        return u"行ごとの読みでは最初の請求項の前の文を請求項と数える";
      }
      return u"行ごとの読みでは請求項の外の" + Quote(text, difference.begin, difference.end) + u"の行を請求項と数える";
    case Kind::kLeftOut:
      return u"行ごとの読みでは" + ClaimName(difference.claim) + u"（見出し" +
             Quote(text, difference.begin, difference.end) + u"）を請求項として数えない";
    case Kind::kDeletedAsRoot:
      return u"行ごとの読みでは削除された" + ClaimName(difference.claim) + u"を独立した請求項として描く";
  }
  return {};
}

// The first claim, in text order, that the exact tree numbers by its place
// among the claims where its header says another number.
Cause FirstRenumbered(TextView text, const FullReading& reading) {
  for (std::size_t i = 0; i < reading.claims.size(); ++i) {
    const Claim& claim = reading.claims[i];
    if (claim.number == static_cast<int>(i) + 1) continue;
    return {claim.header_begin, u"行ごとの読みでは" + ClaimName(claim.number) + u"（見出し" +
                                    Quote(text, claim.header_begin, claim.header_end) + u"）を" +
                                    ClaimName(static_cast<int>(i) + 1) + u"と数える"};
  }
  return {};
}

// The first citation, in text order, that the full tree does not draw (a
// missing, deleted, later or the claim's own number), which the exact tree
// draws otherwise or not at all.
Cause FirstUndrawnCitation(TextView text, const FullReading& reading, const ClaimGraph& graph) {
  for (std::size_t i = 0; i < reading.claims.size(); ++i) {
    const Claim& claim = reading.claims[i];
    if (claim.kind == ClaimKind::kDeleted) continue;
    for (const Citation& citation : claim.cites) {
      const std::size_t cited = graph.first_by_number.Find(citation.claim);
      const Text where = ClaimPhrase(text, claim.number, citation.phrase_begin, citation.phrase_end);
      const Text drawn = u"、行ごとの読みでは" + ClaimName(claim.number);
      if (cited == ClaimsByNumber::kNone) {
        return {citation.phrase_begin, where + u"はない" + ClaimName(citation.claim) + u"を引用しており" + drawn +
                                           u"が樹形図から抜ける"};
      }
      const Claim& target = reading.claims[cited];
      if (target.kind == ClaimKind::kDeleted) {
        return {citation.phrase_begin, where + u"は削除された" + ClaimName(citation.claim) + u"を引用しており" +
                                           drawn + u"がその下に描かれる"};
      }
      if (citation.claim == claim.number) {
        return {citation.phrase_begin, where + u"は自らを引用しており" + drawn + u"が自らの下に描かれる"};
      }
      if (citation.claim > claim.number) {
        return {citation.phrase_begin, where + u"は後の" + ClaimName(citation.claim) + u"を引用しており" + drawn +
                                           u"がその下に描かれる"};
      }
    }
  }
  return {};
}

// Claim c's place in a tree: whether it is a root, and the claims it stands
// under, ascending.
std::vector<std::vector<std::size_t>> ParentsOf(const ClaimDependents& index, std::size_t claims) {
  std::vector<std::vector<std::size_t>> parents(claims + 1);
  for (std::size_t q = 1; q <= index.ClaimCount(); ++q) {
    for (std::size_t i = index.FirstChild(q); i < index.EndOfChildren(q); ++i) {
      if (index.Child(i) <= claims) parents[index.Child(i)].push_back(q);
    }
  }
  return parents;
}

// The first claim the two trees draw in other places, where no place in the
// text explains it.
Cause FirstPlacedOtherwise(TextView text, const FullReading& reading, const ClaimGraph& graph,
                           const ClaimDependents& full, const ClaimDependents& exact) {
  const std::size_t claims = std::max(full.ClaimCount(), exact.ClaimCount());
  const auto full_parents = ParentsOf(full, claims);
  const auto exact_parents = ParentsOf(exact, claims);
  const auto root = [](const ClaimDependents& index, std::size_t c) {
    return c <= index.ClaimCount() && (c == 1 || index.IsIndependent(c));
  };
  for (std::size_t c = 1; c <= claims; ++c) {
    if (full_parents[c] == exact_parents[c] && root(full, c) == root(exact, c)) continue;
    const std::size_t found = graph.first_by_number.Find(static_cast<int>(c));
    const Claim* claim = found == ClaimsByNumber::kNone ? nullptr : &reading.claims[found];
    Text where = ClaimName(static_cast<std::int64_t>(c));
    if (claim != nullptr) where += u"（見出し" + Quote(text, claim->header_begin, claim->header_end) + u"）";
    return {claim != nullptr ? claim->header_begin : 0, u"行ごとの読みでは" + where + u"を全文の読みと異なる位置に描く"};
  }
  return {};
}

// Why the exact tree is not the full one: the first place, in text order,
// that makes them differ.
Text WhyTheyDiffer(TextView text, const FullReading& reading, const ClaimGraph& graph, const ExactReading& exact,
                   const ClaimDependents* full) {
  std::vector<Finding> findings;
  std::vector<ExactDifference> differences;
  CompareWithExactReading(text, reading, exact, findings, &differences);
  // Only the earliest place is worded: a long section may differ in
  // thousands.
  const auto place = [](const ExactDifference& difference) {
    return difference.end > difference.begin || difference.claim > 0 ? difference.begin : 0;
  };
  const auto earliest = std::min_element(differences.begin(), differences.end(),
                                         [&](const auto& a, const auto& b) { return place(a) < place(b); });
  Cause first;
  if (earliest != differences.end()) first = {place(*earliest), CauseOf(text, reading, graph, exact, *earliest)};
  for (Cause other : {FirstRenumbered(text, reading), FirstUndrawnCitation(text, reading, graph)}) {
    if (!other.words.empty() && (first.words.empty() || other.at < first.at)) first = std::move(other);
  }
  if (first.words.empty() && full != nullptr && exact.failure.empty()) {
    first = FirstPlacedOtherwise(text, reading, graph, *full, exact.dependents);
  }
  if (first.words.empty()) return u"行ごとの読みの樹形図が全文の読みと異なる";
  return first.words;
}

ReportTree DrawnTree(ClaimDependents index, const AnalysisLimits& limits) {
  MeasureCheckedTree(index, limits);
  return MakeReportTree(std::move(index));
}

// The exact tree where the full one cannot be drawn to stand in for it.
void ShowExactTree(ExactReading& exact, ShownTree& shown) {
  shown.scan = exact.scan;
  shown.tree = MakeReportTree(std::move(exact.dependents));
}

}  // namespace

ShownTree ShowTree(const Text& input_text, const AnalysisLimits& limits, std::optional<ClaimLanguage> language) {
  ShownTree shown;
  shown.language = language.value_or(DetectLanguage(input_text));
  const FullReading reading = ReadClaimsFully(input_text, shown.language, limits);
  const ClaimGraph graph = BuildClaimGraph(reading.claims);
  if (shown.language != ClaimLanguage::kJapanese) {
    // The exact reading reads Japanese alone: the full tree is the only one.
    shown.reading = TreeReading::kFull;
    shown.tree = DrawnTree(FullTreeIndex(reading, graph, limits), limits);
    shown.notice = ForeignTreeNotice(shown.language, DefaultOffice(shown.language));
    return shown;
  }

  ExactReading exact = ReadExactly(input_text, limits);
  std::optional<ClaimDependents> full;
  std::exception_ptr full_error;
  try {
    full = FullTreeIndex(reading, graph, limits);
  } catch (const TreeTooLargeError&) {
    full_error = std::current_exception();
  }
  // Where both readings give the same index they give the same tree. A
  // header the full reading cannot number (【請求項】, 【請求項１、２】)
  // leaves its claim out of the full tree, which then is no better than the
  // exact one: the exact tree stands, and the checks name the header.
  if (exact.failure.empty() && ((full && *full == exact.dependents) || !reading.bad_headers.empty())) {
    ShowExactTree(exact, shown);
    return shown;
  }
  const Text why = WhyTheyDiffer(input_text, reading, graph, exact, full ? &*full : nullptr);
  if (full) {
    try {
      shown.tree = DrawnTree(std::move(*full), limits);
    } catch (const TreeTooLargeError&) {
      full_error = std::current_exception();
    }
  }
  if (!shown.tree.empty()) {
    shown.reading = TreeReading::kFull;
    shown.scan = exact.scan;
    shown.notice = ToUtf8(why) + "ため、全文の読みの樹形図を表示しています。";
    return shown;
  }
  if (exact.failure.empty()) {
    // A full tree over the limits cannot stand in: the exact one is shown,
    // and the user told where it is wrong.
    shown.notice = "全文の読みの樹形図は大きすぎて描けないため行ごとの読みの樹形図を表示していますが、" + ToUtf8(why) +
                   "ため、この樹形図は正しくありません。";
    ShowExactTree(exact, shown);
    return shown;
  }
  // No reading can draw a tree. A text the exact reading reads is refused
  // with its own error, as RunAnalysis refuses it; one it cannot read, with
  // the full tree's, which says why the text has no tree.
  std::rethrow_exception(exact.conversion_failed ? full_error : exact.error);
}

}  // namespace zelkit
