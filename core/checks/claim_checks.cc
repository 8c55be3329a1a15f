#include "checks/claim_checks.h"

#include <algorithm>
#include <utility>

#include "checks/messages.h"
#include "full/classify.h"

namespace zelkit {

namespace {

// How to write a citation so that it is read, in the claims' language.
TextView UnreadAdvice(ClaimLanguage language) {
  switch (language) {
    case ClaimLanguage::kEnglish:
      return u"引用であれば「claim 1」「claims 1 or 2」「any one of claims 1 to 3」のように、claim の後に算用数字で番号を書いてください。";
    case ClaimLanguage::kChinese:
      return u"引用であれば「权利要求1」「权利要求1或2」「权利要求1至3中任一项」のように、权利要求の後に算用数字で番号を書いてください。";
    case ClaimLanguage::kKorean:
      return u"引用であれば「제1항」「제1항 또는 제2항」「제1항 내지 제3항 중 어느 한 항」のように、算用数字の番号に항を付けて書いてください。";
    case ClaimLanguage::kJapanese:
      break;
  }
  return u"引用であれば「請求項１」「請求項１又は２」のように、請求項の後に算用数字で番号を書いてください。";
}

}  // namespace

void CheckNumbering(TextView text, const FullReading& reading, const ClaimGraph& graph,
                    std::vector<Finding>& findings) {
  // A text that speaks of claims but has none the reading can find would
  // otherwise pass every check unread.
  if (reading.claims.empty() && text.find(kClaimWord) != TextView::npos) {
    findings.push_back(MakeFinding(
        "no-claims", 0, Severity::kError,
        u"「請求項」の語はありますが、請求項の見出し（【請求項１】、［請求項１］、[請求項1]）が一つも見つからず、"
        u"どの請求項も確かめていません。各請求項の前に【請求項１】のような見出しを、番号とともに一行に書いてください。",
        0, 0));
  }
  int highest = 0;
  for (std::size_t i = 0; i < reading.claims.size(); ++i) {
    const Claim& claim = reading.claims[i];
    const int n = claim.number;
    const bool repeated = !graph.is_first[i];
    const int before = highest;
    highest = std::max(highest, n);
    if (n == before + 1 && n >= 1 && !repeated) continue;  // in order: nothing to say
    const Text name = ClaimName(n);
    const Text header = Quote(text, claim.header_begin, claim.header_end);
    Text message;
    if (n < 1) {
      message = name + u"の見出し" + header + u"の番号は使えません。請求項の番号は１から付けてください。";
    } else if (repeated) {
      message = name + u"の見出し" + header + u"が二度目です。請求項の番号が重ならないように付け直してください。";
    } else if (n > before + 1) {
      message = name + u"の見出し" + header + u"の前に" + ClaimName(before + 1) +
                (n - before > 2 ? u"から" + ClaimName(n - 1) + u"まで" : Text()) +
                u"がありません。請求項の番号は１から順に、抜けなく付けてください。";
    } else {
      message = name + u"の見出し" + header + u"が" + ClaimName(before) +
                u"より後にあります。請求項は番号の順に並べてください。";
    }
    findings.push_back(MakeFinding("numbering", n, Severity::kError, std::move(message),
                                   claim.header_begin, claim.header_end));
  }
}

namespace {

struct CitationKinds {
  std::vector<int> missing, deleted, self, later;
};

constexpr TextView kJapaneseLaterRule =
    u"請求項は引用する請求項より後に書かなければならず、このままでは拒絶の理由になります（特許法施行規則第２４条の３第４号）。";

void AddCitationFindings(TextView text, const Claim& claim, const ReferencePhrase& phrase,
                         const CitationKinds& kinds, TextView later_rule, std::vector<Finding>& findings) {
  if (kinds.missing.empty() && kinds.deleted.empty() && kinds.self.empty() && kinds.later.empty() &&
      phrase.clipped_from == 0) {
    return;
  }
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
    add("later-reference", Severity::kError,
        u"は、後にある" + ClaimList(kinds.later) + u"を引用しています。" + Text(later_rule) +
            u"前にある請求項だけを引用するよう、請求項の順序か引用を見直してください。");
  }
}

}  // namespace

void CheckCitations(TextView text, const FullReading& reading, const ClaimGraph& graph,
                    std::vector<Finding>& findings, TextView later_rule) {
  if (later_rule.empty()) later_rule = kJapaneseLaterRule;
  for (std::size_t i = 0; i < reading.claims.size(); ++i) {
    const Claim& claim = reading.claims[i];
    std::size_t next = 0;  // the next citation, phrase by phrase
    for (const ReferencePhrase& phrase : reading.phrases[i]) {
      CitationKinds kinds;
      for (; next < claim.cites.size() && claim.cites[next].phrase_begin == phrase.begin; ++next) {
        const int n = claim.cites[next].claim;
        const std::size_t found = graph.first_by_number.Find(n);
        if (n == claim.number) {
          kinds.self.push_back(n);
        } else if (found == ClaimsByNumber::kNone) {
          kinds.missing.push_back(n);
        } else {
          // A later claim that is deleted is both.
          if (reading.claims[found].kind == ClaimKind::kDeleted) kinds.deleted.push_back(n);
          if (n > claim.number) kinds.later.push_back(n);
        }
      }
      AddCitationFindings(text, claim, phrase, kinds, later_rule, findings);
    }
  }
  for (const UnreadPhrase& unread : reading.unread) {
    findings.push_back(MakeFinding("unread-citation", reading.claims[unread.claim].number, Severity::kWarning,
                                   MessageText()
                                       .Claim(reading.claims[unread.claim].number)
                                       .Add(u"の")
                                       .Quote(text, unread.begin, unread.end)
                                       .Add(u"は、引用として読めませんでした。この記載はどの確認にも入っていません。")
                                       .Add(UnreadAdvice(reading.language))
                                       .Take(),
                                   unread.begin, unread.end));
  }
  for (const SelfNaming& named : reading.self_naming) {
    const int number = reading.claims[named.claim].number;
    findings.push_back(MakeFinding("self-naming", number, Severity::kNote,
                                   MessageText()
                                       .Claim(number)
                                       .Add(u"の")
                                       .Quote(text, named.begin, named.end)
                                       .Add(u"は、この請求項自身を主語として名指ししています。引用とは読まず、"
                                            u"この句の後に書かれた引用だけを読みました。"
                                            u"請求項は自身を名指しせずに書いてください（この句を外し、「…を特徴とする請求項１に記載の装置。」"
                                            u"のように、引用する請求項だけを書きます）。")
                                       .Take(),
                                   named.begin, named.end));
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

// A chain from `from` by way of `first` along next[] to `target`, cut at
// Finding::kMaxChain.
std::vector<int> MakeChain(const std::vector<Claim>& claims, std::size_t from, std::size_t first,
                           const std::vector<std::size_t>& next, std::size_t target, bool& cut) {
  std::vector<int> chain{claims[from].number};
  std::size_t at = first;
  while (at != target && chain.size() + 1 < Finding::kMaxChain) {
    chain.push_back(claims[at].number);
    at = next[at];
  }
  cut = at != target;
  chain.push_back(claims[target].number);
  return chain;
}

constexpr TextView kRuleNote =
    u"２０２２年４月１日以降の特許出願と実用新案登録出願では、拒絶の理由になります（特許法施行規則第２４条の３第５号）。";

// A finding on claim c's citation of the claim it reaches a multiple-
// dependent claim through (multi_via), with the chain there; target is
// that claim, cut whether the chain was cut.
Finding ViaFinding(const char* code, Severity severity, const std::vector<Claim>& claims,
                   const Classification& classes, std::size_t c, std::size_t& target, bool& cut) {
  const Citation& citation = *classes.multi_citation[c];
  const std::size_t via = classes.multi_via[c];
  target = classes.reach[via];
  Finding finding =
      MakeFinding(code, claims[c].number, severity, {}, citation.phrase_begin, citation.phrase_end);
  finding.chain = MakeChain(claims, c, via, classes.next, target, cut);
  return finding;
}

Finding MultiMultiFinding(TextView text, const std::vector<Claim>& claims,
                          const Classification& classes, std::size_t c, TextView rule_note) {
  std::size_t target = 0;
  bool cut = false;
  Finding finding = ViaFinding("multi-multi", Severity::kError, claims, classes, c, target, cut);
  finding.message = MessageText()
                        .Claim(finding.claim)
                        .Add(u"はマルチマルチクレームです（")
                        .Chain(finding.chain, cut)
                        .Add(u"）：")
                        .Quote(text, finding.phrase_begin, finding.phrase_end)
                        .Add(u"で、他の二以上の請求項を択一的に引用するマルチクレームの")
                        .Claim(claims[target].number)
                        .Add(u"を択一的に引用しています。")
                        .Add(rule_note)
                        .Add(u"請求項を分けるなどして、マルチクレームがマルチクレームを引用しないようにしてください。")
                        .Take();
  return finding;
}

// Citing a multiple-dependent claim cumulatively is outside the words of the
// rule, which speaks of citing in the alternative; but the claim as a whole
// still cites two or more claims in the alternative and rests on one that
// does, and examiners have read that as the same thing.
Finding CumulativeMultiMultiFinding(TextView text, const std::vector<Claim>& claims,
                                    const Classification& classes, std::size_t c) {
  std::size_t target = 0;
  bool cut = false;
  Finding finding =
      ViaFinding("multi-multi-cumulative", Severity::kWarning, claims, classes, c, target, cut);
  finding.message = MessageText()
                        .Claim(finding.claim)
                        .Add(u"は他の二以上の請求項を択一的に引用するマルチクレームで、")
                        .Quote(text, finding.phrase_begin, finding.phrase_end)
                        .Add(u"で、マルチクレームの")
                        .Claim(claims[target].number)
                        .Add(u"を択一的でなく（累積的に）引用しています（")
                        .Chain(finding.chain, cut)
                        .Add(u"）。規則は択一的な引用を禁じていますが、この請求項全体としてはマルチクレームがマルチクレームを引用しているため、"
                             u"拒絶の理由とされるおそれがあります（特許法施行規則第２４条の３第５号）。"
                             u"マルチクレームを引用しない形に書き改めるか、請求項を分けてください。")
                        .Take();
  return finding;
}

// Under a rule that forbids a multiple-dependent claim to serve as a basis
// for another at all, citing one cumulatively breaks it as plainly.
Finding CumulativeBasisFinding(TextView text, const std::vector<Claim>& claims, const Classification& classes,
                               std::size_t c, TextView rule_note) {
  std::size_t target = 0;
  bool cut = false;
  Finding finding = ViaFinding("multi-multi-cumulative", Severity::kError, claims, classes, c, target, cut);
  finding.message = MessageText()
                        .Claim(finding.claim)
                        .Add(u"は他の二以上の請求項を択一的に引用するマルチクレームで、")
                        .Quote(text, finding.phrase_begin, finding.phrase_end)
                        .Add(u"で、マルチクレームの")
                        .Claim(claims[target].number)
                        .Add(u"を（累積的に）引用しています（")
                        .Chain(finding.chain, cut)
                        .Add(u"）。")
                        .Add(rule_note)
                        .Add(u"請求項を分けるなどして、マルチクレームがマルチクレームを引用しないようにしてください。")
                        .Take();
  return finding;
}

Finding CitesMultiMultiFinding(TextView text, const std::vector<Claim>& claims,
                               const Classification& classes, std::size_t c, TextView rule_note) {
  const Claim& claim = claims[c];
  const std::size_t via = classes.toward[c];
  const std::size_t target = classes.multi_multi_target[c];
  Finding finding = MakeFinding("cites-multi-multi", claim.number, Severity::kError, {}, 0, 0);
  for (const Citation& citation : claim.cites) {
    if (citation.claim == claims[via].number) {
      finding.phrase_begin = citation.phrase_begin;
      finding.phrase_end = citation.phrase_end;
      break;
    }
  }
  bool cut = false;
  finding.chain = MakeChain(claims, c, via, classes.toward, target, cut);
  const int target_number = claims[target].number;
  finding.message = MessageText()
                        .Claim(claim.number)
                        .Add(u"は")
                        .Quote(text, finding.phrase_begin, finding.phrase_end)
                        .Add(u"で、マルチマルチクレームの")
                        .Claim(target_number)
                        .Add(u"を引用しています（")
                        .Chain(finding.chain, cut)
                        .Add(u"）。")
                        .Add(rule_note)
                        .Claim(target_number)
                        .Add(u"を直し、この請求項の引用も見直してください。")
                        .Take();
  return finding;
}

}  // namespace

void CheckMultiMulti(TextView text, const FullReading& reading, const Classification& classes,
                     std::vector<Finding>& findings, const MultiMultiRule& rule) {
  const TextView rule_note = rule.note.empty() ? kRuleNote : rule.note;
  // By claim in text order, so by the phrase at fault too: each finding's
  // phrase is a citation in its own claim.
  for (std::size_t c = 0; c < reading.claims.size(); ++c) {
    const ClaimClass& of = classes.claims[c];
    if (of.multi_multi) findings.push_back(MultiMultiFinding(text, reading.claims, classes, c, rule_note));
    if (of.multi_multi_cumulative) {
      findings.push_back(rule.cumulative_is_error
                             ? CumulativeBasisFinding(text, reading.claims, classes, c, rule_note)
                             : CumulativeMultiMultiFinding(text, reading.claims, classes, c));
    }
    if (of.cites_multi_multi) {
      findings.push_back(CitesMultiMultiFinding(text, reading.claims, classes, c, rule_note));
    }
  }
}

ClaimCounts CountClaims(const FullReading& reading, const ClaimGraph& graph,
                        const Classification& classes) {
  ClaimCounts counts;
  const std::vector<Claim>& claims = reading.claims;
  counts.claims = claims.size();
  for (std::size_t c = 0; c < claims.size(); ++c) {
    const ClaimClass& of = classes.claims[c];
    switch (claims[c].kind) {
      case ClaimKind::kDeleted: ++counts.deleted; continue;
      case ClaimKind::kIndependent: ++counts.independent; break;
      case ClaimKind::kDependent: ++counts.dependent; break;
    }
    counts.multiple_dependent += of.multiple_dependent ? 1 : 0;
    counts.multi_multi += of.multi_multi ? 1 : 0;
    counts.cites_multi_multi += of.cites_multi_multi ? 1 : 0;
    if (graph.is_first[c]) counts.combinations = AddSaturating(counts.combinations, of.combinations);
    counts.citations += claims[c].cites.size();
  }
  counts.unread_phrases = reading.unread.size();
  // Independent claims by number, as the classes were worked out.
  std::vector<std::pair<int, std::size_t>> independent;
  for (std::size_t c = 0; c < claims.size(); ++c) {
    if (claims[c].kind == ClaimKind::kIndependent) independent.emplace_back(claims[c].number, c);
  }
  std::stable_sort(independent.begin(), independent.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [number, unused] : independent) counts.independent_claims.push_back(number);
  return counts;
}

}  // namespace zelkit
