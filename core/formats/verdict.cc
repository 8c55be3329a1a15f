// The answer a report opens with: whether the office will refuse the claims,
// for which reasons, under which rules; and the orders and cells the
// findings' lists and the claims table show them in.
#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "checks/filing_date.h"
#include "checks/messages.h"
#include "formats/report_text.h"
#include "text/text.h"
#include "zelkit/wording.h"
#include "zelkit/zelkit.h"

namespace zelkit {

namespace {

// A reason's rule and label by the codes of its findings. The JP rules are
// the numbered items of 特許法施行規則第２４条の３, as the findings' messages
// cite them; the other offices' rules are named as their messages name them.
struct ReasonKind {
  std::string_view rule;
  std::string_view label;
  std::array<std::string_view, 3> codes;
};

constexpr std::string_view kMultiMultiLabel = "マルチマルチクレーム";
constexpr std::string_view kLaterLabel = "後の請求項の引用";
constexpr std::string_view kCumulativeLabel = "累積的に引用するマルチクレーム";

// Named plainly at every office: faults no rule needs to be cited for.
constexpr std::array<ReasonKind, 4> kPlainReasons = {{
    {"", "引用先のない請求項", {"missing-claim"}},
    {"", "削除された請求項の引用", {"deleted-claim"}},
    {"", "自身を引用する請求項", {"self-reference"}},
    {"", "請求項の見出しがない記載", {"no-claims"}},
}};

constexpr std::array<ReasonKind, 5> kJpReasons = {{
    {"第５号", kMultiMultiLabel, {"multi-multi", "cites-multi-multi", "multi-multi-cumulative"}},
    {"第４号", kLaterLabel, {"later-reference"}},
    {"第３号", "番号によらない引用", {"citation-by-number"}},
    {"第２号", "請求項の番号", {"numbering"}},
    {"第１号", "請求項の行と見出し", {"claim-line"}},
}};

// The rules of the offices whose messages name them; a later claim's
// citation at Korea and at Europe is named plainly.
std::vector<ReasonKind> OfficeReasons(PatentOffice office) {
  const auto three = [](std::string_view basis, std::string_view alternative, std::string_view later) {
    std::vector<ReasonKind> kinds = {
        {basis, kMultiMultiLabel, {"multi-multi", "cites-multi-multi", "multi-multi-cumulative"}},
        {alternative, kCumulativeLabel, {"multiple-cumulative"}},
        {later, kLaterLabel, {"later-reference"}}};
    return kinds;
  };
  switch (office) {
    case PatentOffice::kJp:
      return {kJpReasons.begin(), kJpReasons.end()};
    case PatentOffice::kUs:
      return three("37 CFR 1.75(c)", "37 CFR 1.75(c)", "37 CFR 1.75(c)");
    case PatentOffice::kCn:
      return three("专利法实施细则", "专利法实施细则", "专利法实施细则");
    case PatentOffice::kKr:
      return three("特許法施行令第５条第６項", "特許法施行令第５条第５項", "");
    case PatentOffice::kEp:
      break;
  }
  return {{"", kLaterLabel, {"later-reference"}}};
}

std::vector<ReasonKind> ReasonKinds(PatentOffice office) {
  std::vector<ReasonKind> kinds = OfficeReasons(office);
  if (office != PatentOffice::kJp) kinds.push_back({"", "請求項の番号", {"numbering"}});
  kinds.insert(kinds.end(), kPlainReasons.begin(), kPlainReasons.end());
  return kinds;
}

std::size_t KindOf(const std::vector<ReasonKind>& kinds, std::string_view code) {
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    const auto& codes = kinds[k].codes;
    if (std::find(codes.begin(), codes.end(), code) != codes.end()) return k;
  }
  return kinds.size();
}

void AddOnce(std::vector<std::string>& codes, const std::string& code) {
  if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
}

std::vector<VerdictReason> Reasons(const ClaimsReport& report) {
  const std::vector<ReasonKind> kinds = ReasonKinds(report.office);
  std::vector<VerdictReason> by_kind(kinds.size());
  // An error no kind names still counts: it is a reason of its own, named
  // by its code.
  std::vector<VerdictReason> others;
  for (const Finding& finding : report.findings) {
    if (finding.severity != Severity::kError) continue;
    const std::size_t k = KindOf(kinds, finding.code);
    VerdictReason* reason = nullptr;
    if (k < kinds.size()) {
      reason = &by_kind[k];
      reason->rule = kinds[k].rule;
      reason->label = kinds[k].label;
    } else {
      const auto same = std::find_if(others.begin(), others.end(),
                                     [&](const VerdictReason& other) { return other.codes[0] == finding.code; });
      reason = same != others.end() ? &*same : &others.emplace_back();
      reason->label = "その他のエラー（" + finding.code + "）";
    }
    AddOnce(reason->codes, finding.code);
    if (finding.claim > 0) reason->claims.push_back(finding.claim);
  }
  std::vector<VerdictReason> reasons;
  for (VerdictReason& reason : by_kind) {
    if (!reason.codes.empty()) reasons.push_back(std::move(reason));
  }
  reasons.insert(reasons.end(), std::make_move_iterator(others.begin()), std::make_move_iterator(others.end()));
  for (VerdictReason& reason : reasons) {
    std::sort(reason.claims.begin(), reason.claims.end());
    reason.claims.erase(std::unique(reason.claims.begin(), reason.claims.end()), reason.claims.end());
  }
  return reasons;
}

// "第５号 請求項７、８（マルチマルチクレーム）", "引用先のない請求項 請求項９";
// past kVerdictClaimsShown claims, the first of them and how many more
// ("請求項１～２０ほか 980 項"): the line is read at a glance, and the
// reasons hold every claim.
std::string ReasonText(const VerdictReason& reason) {
  const std::size_t shown = std::min(reason.claims.size(), kVerdictClaimsShown);
  std::string claims;
  if (shown > 0) {
    claims = " " + ToUtf8(ClaimList({reason.claims.begin(), reason.claims.begin() + static_cast<std::ptrdiff_t>(shown)}));
  }
  if (shown < reason.claims.size()) claims += "ほか " + ReadableCount(reason.claims.size() - shown) + " 項";
  if (reason.rule.empty()) return reason.label + claims;
  return reason.rule + claims + "（" + reason.label + "）";
}

// "（出願日 2021年3月1日：第５号は適用されません）"; "" without a date or
// where the date changes no rule.
std::string FilingDateNote(const ClaimsReport& report) {
  if (!report.filed || report.office != PatentOffice::kJp) return {};
  const FilingDate& date = *report.filed;
  const std::string day = std::to_string(static_cast<int>(date.year())) + "年" +
                          std::to_string(static_cast<unsigned>(date.month())) + "月" +
                          std::to_string(static_cast<unsigned>(date.day())) + "日";
  return "（出願日 " + day + "：" +
         (MultiMultiRuleApplies(report.filed, report.office) ? "第１号～第５号を適用）"
                                                              : "第５号は適用されません）");
}

// The first 「…」 of a message, brackets within it kept, a long one cut to
// its start: a finding's message quotes its phrase first, and the report
// holds no text to quote it from.
std::string QuotedIn(const Text& message) {
  const std::size_t open = message.find(u'「');
  if (open == Text::npos) return {};
  int depth = 0;
  for (std::size_t i = open; i < message.size(); ++i) {
    depth += message[i] == u'「' ? 1 : message[i] == u'」' ? -1 : 0;
    if (depth > 0) continue;
    const std::u16string_view phrase = std::u16string_view(message).substr(open + 1, i - open - 1);
    if (phrase.size() <= kLongestQuote) return "「" + ToUtf8(phrase) + "」";
    return "「" + ToUtf8(phrase.substr(0, kLongestQuote)) + "…」";
  }
  return {};
}

// What the reading could not read, so that no verdict passes it silently.
std::vector<std::string> Caveats(const ClaimsReport& report) {
  const bool no_tree = !report.exact_tree_error.empty() && !report.full_tree_error.empty();
  const Finding* first_unread = nullptr;
  std::size_t unread = 0;
  std::vector<std::string> caveats;
  for (const Finding& finding : report.findings) {
    const bool unread_phrase =
        finding.code == "unread-citation" || (no_tree && finding.code == "exact-reading" && finding.claim > 0);
    if (unread_phrase) {
      ++unread;
      if (first_unread == nullptr) first_unread = &finding;
    } else if (finding.code == "no-claims") {
      caveats.emplace_back("どの請求項も確かめていません");
    } else if (finding.code == "too-many-citations") {
      caveats.emplace_back("引用が多すぎるため、途中から引用を読んでいません");
    }
  }
  if (first_unread != nullptr) {
    std::string place = ToUtf8(ClaimName(first_unread->claim));
    if (const std::string quote = QuotedIn(first_unread->message); !quote.empty()) place += "の" + quote;
    if (unread > 1) place += "ほか " + ReadableCount(unread - 1) + " か所";
    caveats.insert(caveats.begin(), place + "は読めませんでした");
  }
  if (no_tree && first_unread == nullptr) caveats.emplace_back("樹形図をどの読みでも描けませんでした");
  // A text without a claim (an empty one) has nothing to refuse, and
  // nothing was checked either.
  if (report.claims.empty() && caveats.empty()) caveats.emplace_back("請求項が一つもありません");
  return caveats;
}

}  // namespace

Verdict MakeVerdict(const ClaimsReport& report) {
  Verdict verdict;
  verdict.reasons = Reasons(report);
  if (verdict.reasons.empty()) {
    verdict.line = "拒絶の理由になる記載は見つかりませんでした";
  } else {
    verdict.line = "拒絶の理由になる記載：";
    for (std::size_t i = 0; i < verdict.reasons.size(); ++i) {
      verdict.line += (i == 0 ? "" : "／") + ReasonText(verdict.reasons[i]);
    }
  }
  verdict.line += FilingDateNote(report);
  const std::vector<std::string> caveats = Caveats(report);
  for (std::size_t i = 0; i < caveats.size(); ++i) verdict.line += (i == 0 ? "。ただし" : "。") + caveats[i];
  return verdict;
}

std::string VerdictLine(const ClaimsReport& report) { return MakeVerdict(report).line; }

std::string FilingDateMessage(std::string_view written) {
  return "出願日「" + std::string(written) +
         "」を読めません。2021-03-01 のように、実在する日付を年-月-日（YYYY-MM-DD）で書いてください";
}

std::vector<std::size_t> FindingsBySeverity(const ClaimsReport& report) {
  std::vector<std::size_t> order(report.findings.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Severity's order is errors, warnings, notes.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return report.findings[a].severity < report.findings[b].severity;
  });
  return order;
}

std::vector<std::string> WorstFindingCells(const ClaimsReport& report) {
  std::map<int, const Finding*> worst;
  for (const Finding& finding : report.findings) {
    if (finding.claim <= 0) continue;
    const Finding*& held = worst[finding.claim];
    if (held == nullptr || finding.severity < held->severity) held = &finding;
  }
  std::vector<std::string> cells;
  cells.reserve(report.claims.size());
  for (const Claim& claim : report.claims) {
    const auto found = worst.find(claim.number);
    cells.push_back(found == worst.end() ? std::string()
                                         : std::string(SeverityLabel(found->second->severity)) + " " +
                                               found->second->code);
  }
  return cells;
}

}  // namespace zelkit
