#include "checks/exact_comparison.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "checks/messages.h"
#include "draw/write_claim_tree.h"
#include "exact/claim_pattern.h"
#include "exact/scan.h"
#include "tree/claim_dependents.h"

namespace zelkit {

namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// The entries of a reference list, cut at ";" (the leading one dropped).
std::vector<TextView> EntriesOf(TextView list) {
  std::vector<TextView> entries;
  if (list.empty()) return entries;
  list.remove_prefix(1);
  for (std::size_t start = 0;;) {
    const std::size_t end = list.find(u';', start);
    entries.push_back(list.substr(start, end == TextView::npos ? TextView::npos : end - start));
    if (end == TextView::npos) break;
    start = end + 1;
  }
  return entries;
}

}  // namespace

ExactReading ReadExactly(const Text& text, const AnalysisLimits& limits,
                         std::shared_ptr<const ExactScan> kept) {
  ExactReading exact;
  ScanTrace trace;
  try {
    if (kept == nullptr) {
      ClaimReferencePattern pattern;
      auto scan = std::make_shared<ExactScan>();
      scan->references = ScanClaimText(text, pattern, limits, RangeForm::kCompact, &trace);
      scan->entry_lines = std::move(trace.entry_lines);
      kept = std::move(scan);
    }
    exact.scan = kept;
    exact.dependents = ClaimDependents::FromReferenceList(kept->references);
    exact.tree_rows = MeasureCheckedTree(exact.dependents, limits).rows;
    exact.rows_per_claim = RowsPerClaim(exact.dependents);
  } catch (const EConvertError& error) {
    exact.failure = error.message();
    exact.error = std::current_exception();
    exact.conversion_failed = true;
    exact.failed_line = trace.line;
  } catch (const AnalysisError& error) {
    exact.failure = error.message();
    exact.error = std::current_exception();
  }
  return exact;
}

namespace {

// Which claim a line starting at offset belongs to, given after, the first
// claim whose header starts behind it; kNone for text outside the claims.
std::size_t ClaimBefore(const std::vector<Claim>& claims, std::size_t after, std::size_t offset) {
  if (after == 0) return kNone;
  const Claim& claim = claims[after - 1];
  return offset == claim.header_begin || offset < std::max(claim.body_end, claim.header_end)
             ? after - 1
             : kNone;
}

std::size_t ClaimOfLine(const std::vector<Claim>& claims, std::size_t offset) {
  const auto after = std::upper_bound(
      claims.begin(), claims.end(), offset,
      [](std::size_t at, const Claim& claim) { return at < claim.header_begin; });
  return ClaimBefore(claims, static_cast<std::size_t>(after - claims.begin()), offset);
}

// The bracket that opens the line at offset, 【…】, to name it in a message.
std::pair<std::size_t, std::size_t> LineHead(TextView text, std::size_t offset) {
  const std::size_t close = text.find(u'】', offset);
  const std::size_t end = close == TextView::npos || close - offset > 40 ? offset : close + 1;
  return {offset, end};
}

// The decimal number digits writes, saturating far above any claim number.
std::uint64_t CountOf(TextView digits) {
  std::uint64_t n = 0;
  for (const char16_t c : digits) n = std::min<std::uint64_t>(n * 10 + static_cast<std::uint64_t>(c - u'0'), UINT32_MAX);
  return n;
}

void Ascending(std::vector<int>& numbers) {
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
}

// The numbers an entry names as the tree reads them: its items between
// ","s that are claim numbers without a leading zero (the prepared text has
// ASCII digits only), and every number of a range item that is one; "*"
// names none. The ranges' numbers count against the references' limit as if
// written out, so writing them out here is bounded by it.
void EntryNumbers(TextView entry, std::vector<int>& numbers) {
  constexpr std::uint64_t kHighestClaimNumber = 999'999'999;  // nine digits
  numbers.clear();
  for (std::size_t start = 0; start <= entry.size();) {
    const std::size_t end = std::min(entry.find(u',', start), entry.size());
    const TextView item = entry.substr(start, end - start);
    start = end + 1;
    int n = 0;
    if (!item.empty() && item.front() == kRangeItemStart) {
      const std::size_t to = item.find(kRangeItemTo);
      const std::uint64_t first = std::max<std::uint64_t>(CountOf(item.substr(1, to - 1)), 1);
      const std::uint64_t last = std::min(CountOf(item.substr(to + 1)), kHighestClaimNumber);
      for (std::uint64_t k = first; k <= last; ++k) numbers.push_back(static_cast<int>(k));
    } else if (!item.empty() && item.front() != u'0' &&
               ReadClaimNumber(item, 0, item.size(), n) == item.size()) {
      numbers.push_back(n);
    }
  }
  Ascending(numbers);
}

Finding ExactFinding(int claim, Text message, std::size_t begin, std::size_t end) {
  Finding finding;
  finding.code = "exact-reading";
  finding.claim = claim;
  finding.severity = Severity::kWarning;
  finding.message = std::move(message);
  finding.phrase_begin = begin;
  finding.phrase_end = end;
  return finding;
}

constexpr const char16_t* kUseFullTree = u"全文の読みの樹形図を使ってください。";

class Comparison {
 public:
  Comparison(TextView text, const FullReading& reading, const ExactReading& exact,
             std::vector<Finding>& findings, std::vector<ExactDifference>* differences)
      : text_(text),
        claims_(reading.claims),
        reading_(reading),
        exact_(exact),
        entries_(exact.scan ? EntriesOf(exact.scan->references) : std::vector<TextView>()),
        findings_(findings),
        differences_(differences) {}

  void CompareReferences(std::size_t c, std::size_t position);
  Text NotReadReason(std::size_t c) const;
  void ReportExtraLine(std::size_t owner, std::size_t offset, std::size_t position);
  void ReportLeftOut(std::size_t c);
  void ReportFailure();

 private:
  TextView text_;
  const std::vector<Claim>& claims_;
  const FullReading& reading_;
  const ExactReading& exact_;
  std::vector<TextView> entries_;  // of exact_.scan
  std::vector<int> tree_reads_, full_reads_;
  std::vector<Finding>& findings_;
  std::vector<ExactDifference>* differences_;

  // The finding, and its place where the places are asked for.
  void Report(ExactDifference::Kind kind, int claim, Text message, std::size_t begin, std::size_t end,
              std::vector<int> tree_reads = {}, int owner = 0) {
    findings_.push_back(ExactFinding(claim, std::move(message), begin, end));
    if (differences_ != nullptr) differences_->push_back({kind, claim, begin, end, std::move(tree_reads), owner});
  }
};

// Why the full reading may read as no citation what the tree reads as one:
// the claim's own self-naming phrase, when it has one, else the commonest
// reason.
Text Comparison::NotReadReason(std::size_t c) const {
  const std::vector<SelfNaming>& named = reading_.self_naming;
  const auto it = std::lower_bound(named.begin(), named.end(), c,
                                   [](const SelfNaming& phrase, std::size_t claim) { return phrase.claim < claim; });
  if (it != named.end() && it->claim == c) {
    return Quote(text_, it->begin, it->end) + u"は、この請求項自身を主語として名指しする句です";
  }
  return u"他の文献の請求項など";
}

void Comparison::CompareReferences(std::size_t c, std::size_t position) {
  const Claim& claim = claims_[c];
  if (claim.kind == ClaimKind::kDeleted) {
    if (entries_[position] == u"*") {
      Report(ExactDifference::Kind::kDeletedAsRoot, claim.number,
             ClaimName(claim.number) + u"は削除された請求項ですが、樹形図では独立した請求項として描かれています。" + kUseFullTree,
             claim.body_begin, claim.body_end);
    }
    return;
  }
  // Past the citation limit the full reading is incomplete: nothing to compare.
  if (reading_.citations_cut) return;
  // Scratch kept between claims: most claims need no more than these.
  std::vector<int>& tree_reads = tree_reads_;
  std::vector<int>& full_reads = full_reads_;
  EntryNumbers(entries_[position], tree_reads);
  full_reads.clear();
  for (const Citation& citation : claim.cites) full_reads.push_back(citation.claim);
  Ascending(full_reads);
  // Most claims are read alike: nothing to work out.
  if (tree_reads == full_reads) return;
  std::vector<int> dropped, added;
  for (const int n : full_reads) {
    if (!std::binary_search(tree_reads.begin(), tree_reads.end(), n)) dropped.push_back(n);
  }
  // Numbers of a range above the highest header, which the full reading
  // does not write out: not added by the tree.
  std::vector<std::pair<int, int>> clipped;
  for (const ReferencePhrase& phrase : reading_.phrases[c]) {
    if (phrase.clipped_from > 0) clipped.emplace_back(phrase.clipped_from, phrase.clipped_to);
  }
  std::sort(clipped.begin(), clipped.end());
  std::vector<std::pair<int, int>> merged;  // disjoint, ascending
  for (const auto& range : clipped) {
    if (!merged.empty() && range.first <= merged.back().second) {
      merged.back().second = std::max(merged.back().second, range.second);
    } else {
      merged.push_back(range);
    }
  }
  const auto is_clipped = [&merged](int n) {
    const auto after = std::upper_bound(merged.begin(), merged.end(), std::pair<int, int>(n, INT32_MAX));
    return after != merged.begin() && (after - 1)->second >= n;
  };
  for (const int n : tree_reads) {
    if (!std::binary_search(full_reads.begin(), full_reads.end(), n) && !is_clipped(n)) {
      added.push_back(n);
    }
  }
  if (dropped.empty() && added.empty()) return;
  std::size_t begin = claim.header_begin, end = claim.header_end;
  for (const Citation& citation : claim.cites) {
    if (!dropped.empty() && citation.claim == dropped.front()) {
      begin = citation.phrase_begin;
      end = citation.phrase_end;
      break;
    }
  }
  const Text tree_text = tree_reads.empty() ? Text(u"引用のない独立した請求項") : ClaimList(tree_reads) + u"への引用";
  const Text full_text = full_reads.empty() ? Text(u"引用なし") : ClaimList(full_reads);
  Text message = ClaimName(claim.number) + u"の引用を、樹形図は" + tree_text + u"と読んでいます";
  if (begin != claim.header_begin) message += u"（" + Quote(text_, begin, end) + u"）";
  message += u"。全文の読みでは" + full_text + u"です。";
  if (!dropped.empty()) message += u"樹形図には" + ClaimList(dropped) + u"への引用が出ません。";
  if (!added.empty()) {
    message += u"樹形図の" + ClaimList(added) + u"への引用は、全文の読みでは引用として読んでいません（" +
               NotReadReason(c) + u"）。";
  }
  Report(ExactDifference::Kind::kCitations, claim.number, message + kUseFullTree, begin, end, tree_reads);
}

void Comparison::ReportExtraLine(std::size_t owner, std::size_t offset, std::size_t position) {
  const auto [begin, end] = LineHead(text_, offset);
  const Text shown = FullwidthNumber(static_cast<int>(position) + 1);
  Text where;
  int claim = 0;
  if (owner != kNone) {
    claim = claims_[owner].number;
    where = ClaimName(claim) + u"の" + Quote(text_, begin, end) + u"から後の部分";
  } else if (offset == 0 && (text_.empty() || text_[0] != u'【')) {
    where = u"最初の請求項の前の文";
  } else {
    where = u"請求項の外の" + Quote(text_, begin, end) + u"の行";
  }
  Report(ExactDifference::Kind::kExtraLine, claim,
         where + u"を、樹形図は請求項" + shown +
             u"として数えています。樹形図ではそこから後の請求項の番号がずれています。" + kUseFullTree,
         begin, end, {}, claim);
}

void Comparison::ReportLeftOut(std::size_t c) {
  const Claim& claim = claims_[c];
  Report(ExactDifference::Kind::kLeftOut, claim.number,
         ClaimName(claim.number) + u"（見出し" + Quote(text_, claim.header_begin, claim.header_end) +
             u"）を、樹形図は請求項として数えていません。樹形図ではそこから後の請求項の番号がずれています。" +
             kUseFullTree,
         claim.header_begin, claim.header_end);
}

void Comparison::ReportFailure() {
  if (!exact_.conversion_failed || exact_.failed_line == kNone) {
    Report(ExactDifference::Kind::kFailure, 0,
           u"樹形図（請求項を順に数える読み）を描けません：" + exact_.failure + u"。" + kUseFullTree, 0, 0);
    return;
  }
  const std::size_t c = ClaimOfLine(claims_, exact_.failed_line);
  if (c == kNone) {
    const auto [begin, end] = LineHead(text_, exact_.failed_line);
    Report(ExactDifference::Kind::kFailure, 0,
           u"請求項の外の" + Quote(text_, begin, end) + u"の行で、樹形図の読みが止まります（" +
               exact_.failure + u"）。" + kUseFullTree,
           begin, end);
    return;
  }
  const Claim& claim = claims_[c];
  const ReferencePhrase* cause = nullptr;
  for (const ReferencePhrase& phrase : reading_.phrases[c]) {
    if (phrase.begin < exact_.failed_line) continue;
    if (cause == nullptr || (phrase.has_range && !cause->has_range)) cause = &phrase;
    if (cause->has_range) break;
  }
  Text message = ClaimName(claim.number);
  std::size_t begin = claim.header_begin, end = claim.header_end;
  if (cause != nullptr) {
    begin = cause->begin;
    end = cause->end;
    std::vector<int> numbers;
    for (const Citation& citation : claim.cites) {
      if (citation.phrase_begin == begin) numbers.push_back(citation.claim);
    }
    message += u"の" + Quote(text_, begin, end) + u"で、樹形図の読みが止まり、樹形図を描けません（" +
               exact_.failure + u"）。全文の読みでは" + ClaimList(numbers) +
               (cause->alternative ? u"の択一的な引用" : u"への引用") + u"です。「" +
               ClaimList(numbers) + u"」のように書き直すか、" + kUseFullTree;
  } else {
    message += u"で、樹形図の読みが止まり、樹形図を描けません（" + exact_.failure + u"）。" + kUseFullTree;
  }
  Report(ExactDifference::Kind::kFailure, claim.number, message, begin, end);
}

}  // namespace

void CompareWithExactReading(TextView text, const FullReading& reading, const ExactReading& exact,
                             std::vector<Finding>& findings, std::vector<ExactDifference>* differences) {
  Comparison comparison(text, reading, exact, findings, differences);
  if (!exact.failure.empty()) {
    comparison.ReportFailure();
    return;
  }
  const std::vector<Claim>& claims = reading.claims;
  std::vector<bool> counted(claims.size(), false);
  // Lines and claims both come in text order: one walk finds each line's claim.
  std::size_t after = 0;
  const std::vector<std::size_t>& entry_lines = exact.scan->entry_lines;
  for (std::size_t position = 0; position < entry_lines.size(); ++position) {
    const std::size_t offset = entry_lines[position];
    while (after < claims.size() && claims[after].header_begin <= offset) ++after;
    const std::size_t c = ClaimBefore(claims, after, offset);
    if (c == kNone || counted[c]) {
      comparison.ReportExtraLine(c, offset, position);
      continue;
    }
    counted[c] = true;
    comparison.CompareReferences(c, position);
  }
  for (std::size_t c = 0; c < reading.claims.size(); ++c) {
    if (!counted[c]) comparison.ReportLeftOut(c);
  }
}

}  // namespace zelkit
