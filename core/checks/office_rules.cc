#include "checks/office_rules.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

#include "checks/messages.h"

namespace zelkit {

namespace {

struct OfficeRule {
  TextView basis;        // a multiple-dependent claim may not serve as a basis for another
  TextView alternative;  // a multiple-dependent claim cites in the alternative only
  TextView example;      // how to cite in the alternative, in the claims' language
  TextView later;        // a dependent claim cites earlier claims
};

constexpr OfficeRule kUsRule{
    u"米国では、マルチクレーム（multiple dependent claim）は別のマルチクレームの基礎となることができません（37 CFR 1.75(c)）。",
    u"米国では、マルチクレームは他の請求項を択一的にだけ引用できます（37 CFR 1.75(c)）。",
    u"「claim 1 or 2」「any one of claims 1 to 3」",
    u"米国では、従属クレームは前にある請求項を引用してそれを限定するものとして書きます（37 CFR 1.75(c)）。"};
constexpr OfficeRule kCnRule{
    u"中国では、多項従属請求項は別の多項従属請求項の基礎となることができません"
    u"（专利法实施细则：多项从属权利要求…并不得作为另一项多项从属权利要求的基础）。",
    u"中国では、多項従属請求項は前にある請求項を択一的にだけ引用できます"
    u"（专利法实施细则：多项从属权利要求只能以择一方式引用在前的权利要求）。",
    u"「权利要求1或2」「权利要求1至3中任一项」",
    u"中国では、従属請求項は前にある請求項を引用します（专利法实施细则：引用在前的权利要求）。"};
constexpr OfficeRule kKrRule{
    u"韓国では、二以上の項を引用する請求項は、二以上の項を引用する別の請求項を引用できません（特許法施行令第５条第６項）。",
    u"韓国では、二以上の項を引用する請求項は引用する項の番号を択一的に書かなければなりません（特許法施行令第５条第５項）。",
    u"「제1항 또는 제2항」「제1항 내지 제3항 중 어느 한 항」",
    u"韓国では、従属請求項は前にある請求項を引用するように書きます。"};
constexpr TextView kEpLater = u"欧州でも、従属請求項は前にある請求項を引用するように書きます。";

const OfficeRule* RuleOf(PatentOffice office) {
  switch (office) {
    case PatentOffice::kUs: return &kUsRule;
    case PatentOffice::kCn: return &kCnRule;
    case PatentOffice::kKr: return &kKrRule;
    case PatentOffice::kJp:
    case PatentOffice::kEp: break;
  }
  return nullptr;
}

// The claims a claim cites other than itself, each once.
std::set<int> OtherCitedClaims(const Claim& claim) {
  std::set<int> cited;
  for (const Citation& citation : claim.cites) {
    if (citation.claim != claim.number) cited.insert(citation.claim);
  }
  return cited;
}

void CheckAlternativeOnly(TextView text, const FullReading& reading, const OfficeRule& rule,
                          std::vector<Finding>& findings) {
  for (const Claim& claim : reading.claims) {
    if (claim.kind == ClaimKind::kDeleted || OtherCitedClaims(claim).size() < 2) continue;
    const auto cumulative = std::find_if(claim.cites.begin(), claim.cites.end(), [&](const Citation& citation) {
      return !citation.alternative && citation.claim != claim.number;
    });
    if (cumulative == claim.cites.end()) continue;
    findings.push_back(MakeFinding("multiple-cumulative", claim.number, Severity::kError,
                                   MessageText()
                                       .Claim(claim.number)
                                       .Add(u"は")
                                       .Quote(text, cumulative->phrase_begin, cumulative->phrase_end)
                                       .Add(u"で、二以上の請求項を択一的でなく（累積的に）引用しています。")
                                       .Add(rule.alternative)
                                       .Add(rule.example)
                                       .Add(u"のように択一的に引用するか、請求項を分けてください。")
                                       .Take(),
                                   cumulative->phrase_begin, cumulative->phrase_end));
  }
}

// The US fee count of each claim: a multiple-dependent claim counts as the
// claims it refers to, a claim depending on it (or on a claim that does) as
// that many again, every other claim once.
std::uint64_t UsFeeClaims(const FullReading& reading, const ClaimGraph& graph, std::uint64_t& independent,
                          bool& multiple_dependent) {
  const std::vector<Claim>& claims = reading.claims;
  std::vector<std::size_t> order(claims.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return claims[a].number < claims[b].number; });
  std::vector<std::uint64_t> weight(claims.size(), 0);
  std::uint64_t total = 0;
  for (const std::size_t c : order) {
    const Claim& claim = claims[c];
    if (claim.kind == ClaimKind::kDeleted) continue;
    const std::set<int> cited = OtherCitedClaims(claim);
    if (claim.kind == ClaimKind::kIndependent || cited.empty()) {
      ++independent;
      weight[c] = 1;
    } else if (cited.size() >= 2) {
      multiple_dependent = true;
      weight[c] = cited.size();
    } else {
      const std::size_t parent = graph.first_by_number.Find(*cited.begin());
      const bool inherits = parent != ClaimsByNumber::kNone && claims[parent].number < claim.number &&
                            claims[parent].kind == ClaimKind::kDependent;
      weight[c] = inherits ? std::max<std::uint64_t>(weight[parent], 1) : 1;
    }
    total = AddSaturating(total, weight[c]);
  }
  return total;
}

std::uint64_t Over(std::uint64_t count, std::uint64_t free) { return count > free ? count - free : 0; }

}  // namespace

void CheckOfficeRules(TextView text, const FullReading& reading, const Classification& classes,
                      PatentOffice office, std::vector<Finding>& findings) {
  if (office == PatentOffice::kEp) return;
  const OfficeRule* rule = RuleOf(office);
  if (rule == nullptr) return CheckMultiMulti(text, reading, classes, findings);
  CheckAlternativeOnly(text, reading, *rule, findings);
  CheckMultiMulti(text, reading, classes, findings, {rule->basis, true});
}

TextView LaterClaimRule(PatentOffice office) {
  if (office == PatentOffice::kEp) return kEpLater;
  const OfficeRule* rule = RuleOf(office);
  return rule == nullptr ? TextView() : rule->later;
}

void CheckForeignClaimsFound(const FullReading& reading, std::vector<Finding>& findings) {
  if (!reading.claims.empty() || !reading.mentions_claims) return;
  TextView word = u"claim";
  TextView header = u"「1.」「Claim 1:」";
  if (reading.language == ClaimLanguage::kChinese) {
    word = u"权利要求";
    header = u"「1.」「1、」";
  } else if (reading.language == ClaimLanguage::kKorean) {
    word = u"청구항」や「항";  // 1항에 있어서 speaks of claims too
    header = u"「【청구항 1】」「청구항 1」";
  }
  findings.push_back(MakeFinding("no-claims", 0, Severity::kError,
                                 MessageText()
                                     .Add(u"「")
                                     .Add(word)
                                     .Add(u"」の語はありますが、請求項が一つも見つからず、どの請求項も確かめていません。各請求項を")
                                     .Add(header)
                                     .Add(u"のように、行の初めに番号を書いて始めてください。")
                                     .Take(),
                                 0, 0));
}

OfficeCounts CountForOffice(const FullReading& reading, const ClaimGraph& graph, PatentOffice office) {
  OfficeCounts counts;
  if (office == PatentOffice::kUs) {
    counts.claims = UsFeeClaims(reading, graph, counts.independent, counts.multiple_dependent_fee);
    counts.claims_over = Over(counts.claims, 20);
    counts.independent_over = Over(counts.independent, 3);
    return counts;
  }
  for (std::size_t c = 0; c < reading.claims.size(); ++c) {
    const Claim& claim = reading.claims[c];
    if (claim.kind == ClaimKind::kDeleted) continue;
    ++counts.claims;
    counts.independent += claim.kind == ClaimKind::kIndependent ? 1 : 0;
  }
  if (office == PatentOffice::kEp) counts.claims_over = Over(counts.claims, 15);
  if (office == PatentOffice::kCn) counts.claims_over = Over(counts.claims, 10);
  return counts;
}

}  // namespace zelkit
