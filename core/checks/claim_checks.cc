#include "checks/claim_checks.h"

#include <algorithm>
#include <limits>
#include <set>
#include <unordered_map>

#include "checks/messages.h"

namespace zelkit {

namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

Finding MakeFinding(const char* code, int claim, Severity severity, Text message,
                    std::size_t begin, std::size_t end) {
  Finding finding;
  finding.code = code;
  finding.claim = claim;
  finding.severity = severity;
  finding.message = std::move(message);
  finding.phrase_begin = begin;
  finding.phrase_end = end;
  return finding;
}

std::uint64_t AddSaturating(std::uint64_t a, std::uint64_t b) {
  return a > kCountSaturated - b ? kCountSaturated : a + b;
}

// Claim indices in ascending number order: every drawn citation points to a
// claim earlier in this order.
std::vector<std::size_t> ByNumber(const std::vector<Claim>& claims) {
  std::vector<std::size_t> order(claims.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&claims](std::size_t a, std::size_t b) {
    return claims[a].number < claims[b].number;
  });
  return order;
}

}  // namespace

void CheckNumbering(TextView text, const FullReading& reading, std::vector<Finding>& findings) {
  std::set<int> seen;
  int highest = 0;
  for (const Claim& claim : reading.claims) {
    const int n = claim.number;
    const Text name = ClaimName(n);
    const Text header = Quote(text, claim.header_begin, claim.header_end);
    Text message;
    if (n < 1) {
      message = name + u"の見出し" + header + u"の番号は使えません。請求項の番号は１から付けてください。";
    } else if (seen.count(n) > 0) {
      message = name + u"の見出し" + header + u"が二度目です。請求項の番号が重ならないように付け直してください。";
    } else if (n > highest + 1) {
      std::vector<int> gap;
      for (int m = highest + 1; m < n && gap.size() < 3; ++m) gap.push_back(m);
      message = name + u"の見出し" + header + u"の前に" + ClaimName(highest + 1) +
                (n - highest > 2 ? u"から" + ClaimName(n - 1) + u"まで" : Text()) +
                u"がありません。請求項の番号は１から順に、抜けなく付けてください。";
    } else if (n <= highest) {
      message = name + u"の見出し" + header + u"が" + ClaimName(highest) +
                u"より後にあります。請求項は番号の順に並べてください。";
    }
    seen.insert(n);
    highest = std::max(highest, n);
    if (!message.empty()) {
      findings.push_back(MakeFinding("numbering", n, Severity::kError, std::move(message),
                                     claim.header_begin, claim.header_end));
    }
  }
}

namespace {

struct CitationKinds {
  std::vector<int> missing, deleted, self, later;
};

void AddCitationFindings(TextView text, const Claim& claim, const ReferencePhrase& phrase,
                         const CitationKinds& kinds, std::vector<Finding>& findings) {
  const Text name = ClaimName(claim.number);
  const Text quote = Quote(text, phrase.begin, phrase.end);
  const auto add = [&](const char* code, Severity severity, const Text& message) {
    findings.push_back(MakeFinding(code, claim.number, severity, name + u"の" + quote + message,
                                   phrase.begin, phrase.end));
  };
  std::vector<std::pair<int, int>> missing;
  for (const int n : kinds.missing) missing.emplace_back(n, n);
  // A range above the highest header is not written out: it stays a range.
  if (phrase.clipped_from > 0) missing.emplace_back(phrase.clipped_from, phrase.clipped_to);
  if (!missing.empty()) {
    add("missing-claim", Severity::kError,
        u"は、ない" + ClaimRanges(std::move(missing)) +
            u"を引用しています。引用する請求項の番号を確かめてください。");
  }
  if (!kinds.deleted.empty()) {
    add("deleted-claim", Severity::kError,
        u"は、削除された" + ClaimList(kinds.deleted) +
            u"を引用しています。引用から外すか、残っている請求項を引用してください。");
  }
  if (!kinds.self.empty()) {
    add("self-reference", Severity::kError,
        u"は、この請求項自身を引用しています。引用する請求項の番号を確かめてください。");
  }
  if (!kinds.later.empty()) {
    add("later-reference", Severity::kWarning,
        u"は、後にある" + ClaimList(kinds.later) +
            u"を引用しています。前にある請求項だけを引用するよう、請求項の順序か引用を見直してください。");
  }
}

}  // namespace

void CheckCitations(TextView text, const FullReading& reading, const ClaimGraph& graph,
                    std::vector<Finding>& findings) {
  for (std::size_t i = 0; i < reading.claims.size(); ++i) {
    const Claim& claim = reading.claims[i];
    std::size_t next = 0;  // the next citation, phrase by phrase
    for (const ReferencePhrase& phrase : reading.phrases[i]) {
      CitationKinds kinds;
      for (; next < claim.cites.size() && claim.cites[next].phrase_begin == phrase.begin; ++next) {
        const int n = claim.cites[next].claim;
        const auto found = graph.first_by_number.find(n);
        if (n == claim.number) {
          kinds.self.push_back(n);
        } else if (found == graph.first_by_number.end()) {
          kinds.missing.push_back(n);
        } else if (reading.claims[found->second].kind == ClaimKind::kDeleted) {
          kinds.deleted.push_back(n);
        } else if (n > claim.number) {
          kinds.later.push_back(n);
        }
      }
      AddCitationFindings(text, claim, phrase, kinds, findings);
    }
  }
  if (reading.citations_cut) {
    findings.push_back(MakeFinding(
        "too-many-citations", 0, Severity::kWarning,
        u"引用が多すぎるため（範囲の請求項を数えて上限を超えました）、全文の読みは途中から引用を読んでいません。"
        u"上限を上げるか、文書を分けて確かめてください。",
        0, 0));
  }
}

namespace {

bool IsMultipleDependent(const Claim& claim) {
  std::vector<int> alternatives;
  for (const Citation& citation : claim.cites) {
    if (citation.alternative && citation.claim != claim.number) alternatives.push_back(citation.claim);
  }
  std::sort(alternatives.begin(), alternatives.end());
  return std::unique(alternatives.begin(), alternatives.end()) - alternatives.begin() >= 2;
}

bool CitesOneClaim(const Claim& claim) {
  for (const Citation& citation : claim.cites) {
    if (citation.claim != claim.cites.front().claim) return false;
  }
  return !claim.cites.empty();
}

// A chain from `from` along next[] to `target`, cut at Finding::kMaxChain.
std::vector<int> MakeChain(const std::vector<Claim>& claims, std::size_t from,
                           const std::vector<std::size_t>& next, std::size_t target, bool& cut) {
  std::vector<int> chain;
  std::size_t at = from;
  while (at != target && chain.size() + 1 < Finding::kMaxChain) {
    chain.push_back(claims[at].number);
    at = next[at];
  }
  cut = at != target;
  chain.push_back(claims[target].number);
  return chain;
}

// The first alternative citation of each number a claim cites.
std::unordered_map<int, const Citation*> AlternativeCitations(const Claim& claim) {
  std::unordered_map<int, const Citation*> first;
  for (const Citation& citation : claim.cites) {
    if (citation.alternative) first.try_emplace(citation.claim, &citation);
  }
  return first;
}

constexpr const char16_t* kRuleNote =
    u"２０２２年４月１日以降の特許出願と実用新案登録出願では、拒絶の理由になります（特許法施行規則第２４条の３第５号）。";

}  // namespace

void CheckMultiMulti(TextView text, FullReading& reading, const ClaimGraph& graph,
                     std::vector<Finding>& findings) {
  std::vector<Claim>& claims = reading.claims;
  const std::size_t n = claims.size();
  // reach[c]: the multiple-dependent claim that c is, or leads to through
  // claims that each cite a single claim; next[c]: the next claim on the way.
  std::vector<std::size_t> reach(n, kNone), next(n, kNone);
  // Toward the multi-multi claim a claim cites.
  std::vector<std::size_t> multi_multi_target(n, kNone), toward(n, kNone);
  std::vector<Finding> found;
  for (const std::size_t c : ByNumber(claims)) {
    Claim& claim = claims[c];
    if (claim.kind == ClaimKind::kDeleted) continue;
    claim.multiple_dependent = IsMultipleDependent(claim);
    const std::vector<std::size_t>& under = graph.drawn_under[c];
    if (claim.multiple_dependent) {
      reach[c] = next[c] = c;
      const std::unordered_map<int, const Citation*> alternatives = AlternativeCitations(claim);
      for (const std::size_t d : under) {
        const auto alternative = alternatives.find(claims[d].number);
        if (alternative == alternatives.end() || reach[d] == kNone) continue;
        const Citation* citation = alternative->second;
        claim.multi_multi = true;
        next[c] = d;
        bool cut = false;
        Finding finding = MakeFinding("multi-multi", claim.number, Severity::kError, {},
                                      citation->phrase_begin, citation->phrase_end);
        finding.chain = MakeChain(claims, c, next, reach[d], cut);
        finding.message = ClaimName(claim.number) + u"はマルチマルチクレームです（" +
                          ChainText(finding.chain, cut) + u"）：" +
                          Quote(text, citation->phrase_begin, citation->phrase_end) +
                          u"で、他の二以上の請求項を択一的に引用するマルチクレームの" +
                          ClaimName(claims[reach[d]].number) + u"を択一的に引用しています。" +
                          kRuleNote +
                          u"請求項を分けるなどして、マルチクレームがマルチクレームを引用しないようにしてください。";
        found.push_back(std::move(finding));
        next[c] = c;
        break;
      }
    } else if (under.size() == 1 && CitesOneClaim(claim) && reach[under[0]] != kNone) {
      reach[c] = reach[under[0]];
      next[c] = under[0];
    }
    if (claim.multi_multi) {
      multi_multi_target[c] = c;
      continue;
    }
    for (const std::size_t d : under) {
      if (multi_multi_target[d] == kNone) continue;
      claim.cites_multi_multi = true;
      multi_multi_target[c] = multi_multi_target[d];
      toward[c] = d;
      bool cut = false;
      const std::size_t target = multi_multi_target[d];
      Finding finding = MakeFinding("cites-multi-multi", claim.number, Severity::kError, {},
                                    0, 0);
      for (const Citation& citation : claim.cites) {
        if (citation.claim == claims[d].number) {
          finding.phrase_begin = citation.phrase_begin;
          finding.phrase_end = citation.phrase_end;
          break;
        }
      }
      finding.chain = MakeChain(claims, c, toward, target, cut);
      finding.message = ClaimName(claim.number) + u"は" +
                        Quote(text, finding.phrase_begin, finding.phrase_end) +
                        u"で、マルチマルチクレームの" + ClaimName(claims[target].number) +
                        u"を引用しています（" + ChainText(finding.chain, cut) + u"）。" + kRuleNote +
                        ClaimName(claims[target].number) + u"を直し、この請求項の引用も見直してください。";
      found.push_back(std::move(finding));
      break;
    }
  }
  // The claims were visited by number; the findings go in text order.
  std::stable_sort(found.begin(), found.end(), [](const Finding& a, const Finding& b) {
    return a.phrase_begin < b.phrase_begin;
  });
  for (Finding& finding : found) findings.push_back(std::move(finding));
}

ClaimCounts CountClaims(FullReading& reading, const ClaimGraph& graph) {
  ClaimCounts counts;
  std::vector<Claim>& claims = reading.claims;
  counts.claims = claims.size();
  std::vector<std::uint64_t> paths(claims.size(), 0);
  for (const std::size_t c : ByNumber(claims)) {
    Claim& claim = claims[c];
    switch (claim.kind) {
      case ClaimKind::kDeleted: ++counts.deleted; continue;
      case ClaimKind::kIndependent:
        ++counts.independent;
        counts.independent_claims.push_back(claim.number);
        break;
      case ClaimKind::kDependent: ++counts.dependent; break;
    }
    counts.multiple_dependent += claim.multiple_dependent ? 1 : 0;
    counts.multi_multi += claim.multi_multi ? 1 : 0;
    counts.cites_multi_multi += claim.cites_multi_multi ? 1 : 0;
    if (!graph.is_first[c]) continue;
    paths[c] = graph.drawn_under[c].empty() ? 1 : 0;
    for (const std::size_t d : graph.drawn_under[c]) paths[c] = AddSaturating(paths[c], paths[d]);
    claim.combinations = paths[c];
    counts.combinations = AddSaturating(counts.combinations, paths[c]);
  }
  return counts;
}

}  // namespace zelkit
