// The citations of the claims after an amendment, followed through it.
#include "compare/amendment_citations.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>

#include "checks/messages.h"

namespace zelkit {
namespace {

constexpr std::size_t kNone = ClaimMatching::kNone;

// Whether a claim cites two or more claims, each counted once.
bool CitesSeveral(const Claim& claim) {
  return std::any_of(claim.cites.begin(), claim.cites.end(),
                     [&claim](const Citation& c) { return c.claim != claim.cites.front().claim; });
}

}  // namespace

void CheckCitationsThroughAmendment(TextView after_text, const std::vector<Claim>& before,
                                    const std::vector<Claim>& after, const ClaimMatching& m,
                                    const MovedNumbers& moved, std::vector<Finding>& findings) {
  std::vector<int> live_after;  // ascending
  for (const Claim& claim : after) {
    if (claim.kind != ClaimKind::kDeleted) live_after.push_back(claim.number);
  }
  std::sort(live_after.begin(), live_after.end());
  for (std::size_t j = 0; j < after.size(); ++j) {
    const std::size_t i = m.before_of[j];
    if (i == kNone || after[j].kind == ClaimKind::kDeleted) continue;
    const Claim& old_claim = before[i];
    const Claim& new_claim = after[j];
    // Alternative or cumulative is a question only for a claim that cites
    // two or more, before and after.
    const bool form_matters = CitesSeveral(new_claim) && CitesSeveral(old_claim);
    // The phrase of each finding once: a list names several claims.
    std::size_t form_noted_phrase = std::numeric_limits<std::size_t>::max();
    for (const Citation& c : new_claim.cites) {
      const Citation* continued = nullptr;
      for (const Citation& old_c : old_claim.cites) {
        if (moved.Find(old_c.claim) == c.claim) continued = &old_c;
      }
      if (continued != nullptr) {
        if (form_matters && continued->alternative != c.alternative && form_noted_phrase != c.phrase_begin) {
          form_noted_phrase = c.phrase_begin;
          MessageText message;
          message.Claim(new_claim.number).Add(u"の引用").Quote(after_text, c.phrase_begin, c.phrase_end);
          message.Add(c.alternative ? u"は、補正前は累積的な引用（及び）でしたが、択一的な引用（又は）に変わっています。"
                                    : u"は、補正前は択一的な引用（又は）でしたが、累積的な引用（及び）に変わっています。");
          message.Add(u"意図した変更か確かめてください。");
          findings.push_back({"citation-form-changed", new_claim.number, Severity::kNote, message.Take(),
                              c.phrase_begin, c.phrase_end, {}});
        }
        continue;
      }
      const bool cited_before = std::any_of(old_claim.cites.begin(), old_claim.cites.end(),
                                            [&](const Citation& old_c) { return old_c.claim == c.claim; });
      const std::optional<int> to = moved.Find(c.claim);
      if (!cited_before || !to || *to == c.claim) continue;
      if (*to != 0) {
        MessageText message;
        message.Claim(new_claim.number).Add(u"の「").Claim(c.claim).Add(u"」は補正前の番号です。補正後の");
        message.Claim(*to).Add(u"を引用するはずではありませんか");
        findings.push_back({"stale-citation", new_claim.number, Severity::kError, message.Take(),
                            c.phrase_begin, c.phrase_end, {}});
      } else if (std::binary_search(live_after.begin(), live_after.end(), c.claim)) {
        MessageText message;
        message.Claim(new_claim.number).Add(u"の「").Claim(c.claim).Add(u"」は、補正で削除した補正前の");
        message.Claim(c.claim).Add(u"を引用したままです。今の").Claim(c.claim);
        message.Add(u"は別の請求項です。引用を直すか、この請求項も削除してください。");
        findings.push_back({"cites-removed-claim", new_claim.number, Severity::kError, message.Take(),
                            c.phrase_begin, c.phrase_end, {}});
      }
    }
  }
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.phrase_begin < b.phrase_begin; });
}

}  // namespace zelkit
