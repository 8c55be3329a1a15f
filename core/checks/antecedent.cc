#include "checks/antecedent.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "checks/claim_words.h"
#include "checks/messages.h"

namespace zelkit {

namespace {

constexpr std::uint32_t kNoTerm = UINT32_MAX;
// The longest compound tail looked up: a longer term is compared by its
// last kMaxTerm characters.
constexpr std::size_t kMaxTerm = 32;

// A claim's body as terms are compared: blanks and line breaks left out,
// fullwidth letters and digits as ASCII, the long vowel mark after katakana
// left out (バーナー = バーナ), and の after an ordinal left out (第１の電極 =
// 第１電極). at[i] is where chars[i] stands in the text.
struct NormalBody {
  Text chars;
  std::vector<std::size_t> at;
};

bool IsOrdinalDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || std::u16string_view(u"一二三四五六七八九十").find(c) != TextView::npos;
}

// Whether chars ends with 第 and numerals.
bool EndsWithOrdinal(const Text& chars) {
  std::size_t i = chars.size();
  while (i > 0 && IsOrdinalDigit(chars[i - 1])) --i;
  return i < chars.size() && i > 0 && chars[i - 1] == u'第';
}

NormalBody NormaliseBody(TextView text, std::size_t begin, std::size_t end) {
  NormalBody body;
  body.chars.reserve(end - begin);
  body.at.reserve(end - begin);
  for (std::size_t i = begin; i < end; ++i) {
    char16_t c = text[i];
    if (c == u' ' || c == u'\u3000' || c == u'\t' || c == u'\r' || c == u'\n') continue;
    if (c >= u'\uFF10' && c <= u'\uFF5A' && IsLetterOrDigit(c)) c = static_cast<char16_t>(c - 0xFEE0);
    if (c == u'ー' && !body.chars.empty() && IsKatakana(body.chars.back())) continue;
    if (c == u'の' && EndsWithOrdinal(body.chars)) continue;
    body.chars.push_back(c);
    body.at.push_back(i);
  }
  return body;
}

bool StartsWithAt(TextView text, std::size_t pos, TextView word) {
  return pos <= text.size() && text.substr(pos).starts_with(word);
}

template <std::size_t N>
std::size_t MatchAny(TextView text, std::size_t pos, const std::array<TextView, N>& words) {
  for (const TextView word : words) {
    if (StartsWithAt(text, pos, word)) return word.size();
  }
  return 0;
}

constexpr std::array<TextView, 3> kReferenceWords = {u"前記", u"上記", u"当該"};

// The length of the reference word at pos, which starts a run of term
// characters (so 事前記録 holds none), or 0: 該当 is no reference word.
std::size_t ReferenceWordAt(TextView chars, std::size_t pos) {
  const std::size_t length = MatchAny(chars, pos, kReferenceWords);
  if (length > 0) return length;
  if (chars[pos] == u'該' && !StartsWithAt(chars, pos + 1, u"当")) return 1;
  return 0;
}

// What may stand between the reference word and its term: 前記各X,
// 前記複数のX, 前記一対のX, 前記少なくとも一つのX, 前記のX, 前記２つのX.
// Longer words first: 各々の before 各.
constexpr std::array<TextView, 16> kQuantifiers = {
    u"各々の",   u"夫々の",   u"双方の",     u"両方の",     u"の",         u"各",
    u"複数の",   u"複数個の", u"少なくとも", u"それぞれの", u"全ての",     u"すべての",
    u"一方の",   u"他方の",   u"いずれか一方の", u"いずれかの"};

std::size_t SkipQuantifiers(TextView chars, std::size_t pos) {
  while (true) {
    std::size_t length = MatchAny(chars, pos, kQuantifiers);
    if (length == 0) {
      // A count: 一対の, ２つの, 3個の, 一つの.
      std::size_t at = pos;
      while (at < chars.size() && IsOrdinalDigit(chars[at])) ++at;
      if (at > pos && at < chars.size() && std::u16string_view(u"つ個本枚対組種").find(chars[at]) != TextView::npos) ++at;
      if (at > pos && StartsWithAt(chars, at, u"の")) length = at + 1 - pos;
    }
    if (length == 0) return pos;
    pos += length;
  }
}

std::size_t RunEnd(TextView chars, std::size_t pos) {
  while (TermCharAt(chars, pos)) ++pos;
  return pos;
}

// Whether what follows a term shows it is a noun: a particle, a joining
// word, punctuation or the end. Hiragana of a verb (前記検出した) means the
// reference word belongs to a longer phrase that is not read.
bool EndsNoun(TextView chars, std::size_t end) {
  if (end >= chars.size() || !IsHiragana(chars[end])) return true;
  return std::u16string_view(u"のをがはにとでへやもよかまおなごそ").find(chars[end]) != TextView::npos;
}

bool IsOrdinal(TextView term) {
  return term.size() >= 2 && term.front() == u'第' &&
         std::all_of(term.begin() + 1, term.end(), IsOrdinalDigit);
}

// Words after a term that name a place in or beside it (前記筐体内, 前記基板上)
// or compare with it (閾値以上): the term is read without them when it is not
// found with them.
constexpr std::array<TextView, 26> kPlaceWords = {
    u"同士", u"全体", u"自体", u"近傍", u"付近", u"周囲", u"周辺", u"表面", u"裏面",
    u"内部", u"外部", u"上方", u"下方", u"以上", u"以下", u"未満", u"内",   u"上",
    u"間",   u"外",   u"側",   u"中",   u"下",   u"等",   u"毎",   u"用"};

std::size_t PlaceWordAtEnd(TextView term) {
  for (const TextView word : kPlaceWords) {
    if (term.size() > word.size() && term.ends_with(word)) return word.size();
  }
  return 0;
}

constexpr std::array<TextView, 4> kAndWords = {u"及び", u"および", u"並びに", u"ならびに"};

// One term a reference needs: its normalised text (with the text without a
// place word beside it) and where it stands.
struct NeededTerm {
  std::size_t claim = 0;
  std::size_t pos = 0;  // of the reference word in the normal body
  std::size_t phrase_begin = 0, phrase_end = 0;  // the reference word to the term's end
  std::size_t word_end = 0;                      // of the reference word
  std::size_t term_begin = 0, term_end = 0;
  std::uint32_t term = kNoTerm, without_place = kNoTerm;
};

// A run of term characters no reference word marks: what introduces terms.
struct Mention {
  std::size_t pos = 0;
  TextView chars;
};

class AntecedentChecker {
 public:
  AntecedentChecker(TextView text, const FullReading& reading, const ClaimGraph& graph)
      : text_(text), reading_(reading), graph_(graph), budget_(8 * text.size() + 4096) {}

  void Run(std::vector<Finding>& findings) {
    const std::size_t count = reading_.claims.size();
    bodies_.resize(count);
    mentions_.resize(count);
    for (std::size_t c = 0; c < count; ++c) {
      const Claim& claim = reading_.claims[c];
      if (claim.kind == ClaimKind::kDeleted) continue;
      bodies_[c] = NormaliseBody(text_, claim.body_begin, claim.body_end);
      ScanBody(c);
    }
    if (needed_.empty()) return;
    for (std::size_t c = 0; c < count; ++c) {
      for (const Mention& mention : mentions_[c]) AddMention(c, mention);
    }
    CollectCitations();
    for (const NeededTerm& needed : needed_) {
      if (!Check(needed, findings)) break;
    }
  }

 private:
  std::uint32_t Intern(TextView term) {
    if (const std::uint32_t known = Lookup(term); known != kNoTerm) return known;
    const TextView kept = term_texts_.emplace_back(term);
    const auto [it, added] = terms_.emplace(kept, static_cast<std::uint32_t>(terms_.size()));
    if (added) {
      last_chars_.set(term.back());
      lengths_ |= std::uint64_t{1} << term.size();
    }
    return it->second;
  }

  std::uint32_t Lookup(TextView term) const {
    const auto it = terms_.find(term);
    return it == terms_.end() ? kNoTerm : it->second;
  }

  // The term text[begin, end) of the normal body, needed by the reference
  // word that starts at word and is word_length long.
  void Need(std::size_t c, std::size_t word, std::size_t word_length, std::size_t begin, std::size_t end,
            const Text& term) {
    const NormalBody& body = bodies_[c];
    NeededTerm needed;
    needed.claim = c;
    needed.pos = word;
    needed.phrase_begin = body.at[word];
    needed.phrase_end = body.at[end - 1] + 1;
    needed.word_end = body.at[word + word_length - 1] + 1;
    needed.term_begin = body.at[begin];
    needed.term_end = needed.phrase_end;
    const auto tail = [](TextView whole) { return whole.substr(whole.size() - std::min(whole.size(), kMaxTerm)); };
    needed.term = Intern(tail(term));
    const std::size_t place = PlaceWordAtEnd(term);
    if (place > 0) needed.without_place = Intern(tail(TextView(term).substr(0, term.size() - place)));
    needed_.push_back(needed);
  }

  // Reads a reference at word, if there is one, and returns where reading
  // goes on; word itself when there is none.
  std::size_t ReadReference(std::size_t c, std::size_t word) {
    const TextView chars = bodies_[c].chars;
    const std::size_t length = ReferenceWordAt(chars, word);
    if (length == 0) return word;
    const std::size_t begin = SkipQuantifiers(chars, word + length);
    const std::size_t end = RunEnd(chars, begin);
    if (end == begin) return word + length;  // 前記した, 前記のように
    const TextView term = chars.substr(begin, end - begin);
    if (!EndsNoun(chars, end) || term.starts_with(kClaimWord) ||
        std::all_of(term.begin(), term.end(), IsOrdinalDigit)) {
      return end;
    }
    // 前記X及びY needs both, and 前記第１及び第２の電極 both electrodes.
    const std::size_t joined = MatchAny(chars, end, kAndWords);
    std::size_t second = end + joined;
    std::size_t second_end = second;
    if (joined > 0 && ReferenceWordAt(chars, second) == 0) {
      second_end = RunEnd(chars, second);
      if (second_end > second && !EndsNoun(chars, second_end)) second_end = second;
    }
    if (second_end == second) {
      if (!IsOrdinal(term)) Need(c, word, length, begin, end, Text(term));
      return end;
    }
    const TextView other = chars.substr(second, second_end - second);
    if (IsOrdinal(term)) {
      const std::size_t ordinal = OrdinalLength(other);
      if (ordinal == 0 || ordinal == other.size()) return second_end;
      Need(c, word, length, begin, second_end, Text(term) + Text(other.substr(ordinal)));
    } else {
      Need(c, word, length, begin, end, Text(term));
    }
    Need(c, word, length, second, second_end, Text(other));
    return second_end;
  }

  static std::size_t OrdinalLength(TextView run) {
    if (run.empty() || run.front() != u'第') return 0;
    std::size_t i = 1;
    while (i < run.size() && IsOrdinalDigit(run[i])) ++i;
    return i > 1 ? i : 0;
  }

  // One pass over a claim: references, and the runs that mention terms. 第１
  // and 第２の電極 (第１及び第２の電極) mention 第１電極 too.
  void ScanBody(std::size_t c) {
    const TextView chars = bodies_[c].chars;
    std::vector<TextView> ordinals;  // 第１、第２ … waiting for their noun
    std::size_t pos = 0;
    while (pos < chars.size()) {
      if (!TermCharAt(chars, pos)) {
        const std::size_t joining = MatchAny(chars, pos, kJoiningWords);
        if (joining == 0) ordinals.clear();
        pos += std::max<std::size_t>(joining, 1);
        continue;
      }
      const std::size_t after = ReadReference(c, pos);
      if (after != pos) {
        ordinals.clear();
        pos = after;
        continue;
      }
      const std::size_t end = RunEnd(chars, pos);
      const TextView run = chars.substr(pos, end - pos);
      const std::size_t ordinal = OrdinalLength(run);
      if (ordinal > 0 && ordinal == run.size()) {
        ordinals.push_back(run);
      } else {
        if (ordinal > 0) {
          for (const TextView first : ordinals) AddOrdinalMention(c, pos, first, run.substr(ordinal));
        }
        ordinals.clear();
        mentions_[c].push_back({pos, run});
      }
      pos = end;
    }
  }

  static constexpr std::array<TextView, 12> kJoiningWords = {
      u"及び", u"および", u"又は", u"または", u"並びに", u"ならびに",
      u"乃至", u"ないし", u"、",   u"，",     u",",       u"と"};

  void AddOrdinalMention(std::size_t c, std::size_t pos, TextView ordinal, TextView noun) {
    extra_.push_back(Text(ordinal) + Text(noun));
    extra_claims_.push_back({c, pos});
  }

  void Record(std::size_t c, std::size_t pos, TextView candidate) {
    const std::uint32_t term = Lookup(candidate);
    if (term == kNoTerm) return;
    const auto [it, added] = first_.try_emplace(Key(c, term), pos);
    if (!added) it->second = std::min(it->second, pos);
  }

  // Every tail of the run names what it mentions (ガスバーナーノズル mentions
  // バーナーノズル and ノズル), and so does the run without a place word
  // behind it (基板上 mentions 基板).
  void AddTails(std::size_t c, std::size_t pos, TextView run) {
    if (run.empty() || !last_chars_.test(run.back())) return;
    for (std::size_t length = 1; length <= std::min(run.size(), kMaxTerm); ++length) {
      if ((lengths_ >> length & 1) == 0) continue;
      Record(c, pos, run.substr(run.size() - length));
    }
  }

  // A reference numeral behind a term (モータ10) is no part of it either.
  static std::size_t NumeralAtEnd(TextView run) {
    std::size_t at = run.size();
    while (at > 0 && run[at - 1] >= u'0' && run[at - 1] <= u'9') --at;
    return at > 0 && at < run.size() && (IsKanji(run[at - 1]) || IsKatakana(run[at - 1])) ? run.size() - at : 0;
  }

  void AddMention(std::size_t c, const Mention& mention) {
    AddTails(c, mention.pos, mention.chars);
    const std::size_t place = PlaceWordAtEnd(mention.chars);
    if (place > 0) AddTails(c, mention.pos, mention.chars.substr(0, mention.chars.size() - place));
    const std::size_t numeral = NumeralAtEnd(mention.chars);
    if (numeral > 0) AddTails(c, mention.pos, mention.chars.substr(0, mention.chars.size() - numeral));
    for (; next_extra_ < extra_.size() && extra_claims_[next_extra_].first == c &&
           extra_claims_[next_extra_].second <= mention.pos;
         ++next_extra_) {
      AddTails(c, extra_claims_[next_extra_].second, extra_[next_extra_]);
    }
  }

  static std::uint64_t Key(std::size_t c, std::uint32_t term) {
    return (static_cast<std::uint64_t>(c) << 32) | term;
  }

  // The claims each claim draws on: earlier, existing, not deleted, split
  // into those cited in the alternative (each must hold the term) and those
  // cited cumulatively (one is enough).
  void CollectCitations() {
    const std::size_t count = reading_.claims.size();
    alternative_.resize(count);
    cumulative_.resize(count);
    for (std::size_t c = 0; c < count; ++c) {
      const Claim& claim = reading_.claims[c];
      for (const Citation& citation : claim.cites) {
        if (citation.claim >= claim.number) continue;
        const std::size_t cited = graph_.first_by_number.Find(citation.claim);
        if (cited == ClaimsByNumber::kNone || reading_.claims[cited].kind == ClaimKind::kDeleted) continue;
        std::vector<std::size_t>& into = citation.alternative ? alternative_[c] : cumulative_[c];
        if (std::find(into.begin(), into.end(), cited) == into.end()) into.push_back(cited);
      }
    }
  }

  bool Mentions(std::size_t c, std::uint32_t term) const {
    return term != kNoTerm && first_.contains(Key(c, term));
  }

  bool MentionsBefore(std::size_t c, std::uint32_t term, std::size_t pos) const {
    if (term == kNoTerm) return false;
    const auto it = first_.find(Key(c, term));
    return it != first_.end() && it->second < pos;
  }

  // Whether claim c or the claims it draws on hold the term, kept per
  // claim and term; walked with a stack of its own, as chains may be
  // thousands of claims long. False when the budget ran out.
  struct Frame {
    std::size_t claim = 0;
    std::size_t next = 0;  // the next claim drawn on, alternative ones first
  };

  bool Holds(std::size_t start, std::uint32_t term, bool& holds) {
    std::vector<Frame>& stack = stack_;
    stack.clear();
    stack.push_back({start, 0});
    while (!stack.empty()) {
      Frame& frame = stack.back();
      const std::size_t c = frame.claim;
      if (held_.contains(Key(c, term))) {
        stack.pop_back();
        continue;
      }
      if (Mentions(c, term)) {
        held_.emplace(Key(c, term), true);
        stack.pop_back();
        continue;
      }
      const std::vector<std::size_t>& alternative = alternative_[c];
      const std::vector<std::size_t>& cumulative = cumulative_[c];
      const std::size_t total = alternative.size() + cumulative.size();
      if (frame.next < total) {
        const std::size_t next = frame.next < alternative.size() ? alternative[frame.next]
                                                                 : cumulative[frame.next - alternative.size()];
        ++frame.next;
        if (!held_.contains(Key(next, term))) {
          if (budget_ == 0) return false;
          --budget_;
          stack.push_back({next, 0});
        }
        continue;
      }
      held_.emplace(Key(c, term), FromCited(c, term));
      stack.pop_back();
    }
    holds = held_.at(Key(start, term));
    return true;
  }

  // From the claims c cites, once each is known.
  bool FromCited(std::size_t c, std::uint32_t term) const {
    for (const std::size_t cited : cumulative_[c]) {
      if (held_.at(Key(cited, term))) return true;
    }
    const std::vector<std::size_t>& alternative = alternative_[c];
    return !alternative.empty() && std::all_of(alternative.begin(), alternative.end(), [&](std::size_t a) {
      return held_.at(Key(a, term));
    });
  }

  // Checks one reference; false when the budget ran out.
  bool Check(const NeededTerm& needed, std::vector<Finding>& findings) {
    const std::size_t c = needed.claim;
    const std::array<std::uint32_t, 2> terms = {needed.term, needed.without_place};
    for (const std::uint32_t term : terms) {
      if (MentionsBefore(c, term, needed.pos)) return true;
    }
    // The cited claims: those that hold the term, and the alternative
    // branches that lack it.
    std::vector<int> lacking;
    bool cumulative_holds = false;
    bool alternative_holds = false;
    for (const std::uint32_t term : terms) {
      if (term == kNoTerm) continue;
      for (const std::size_t cited : cumulative_[c]) {
        bool holds = false;
        if (!Holds(cited, term, holds)) return false;
        cumulative_holds = cumulative_holds || holds;
      }
    }
    if (cumulative_holds) return true;
    for (const std::size_t cited : alternative_[c]) {
      bool holds = false;
      for (const std::uint32_t term : terms) {
        if (term == kNoTerm || holds) continue;
        if (!Holds(cited, term, holds)) return false;
      }
      if (holds) {
        alternative_holds = true;
      } else {
        lacking.push_back(reading_.claims[cited].number);
      }
    }
    if (!alternative_[c].empty() && lacking.empty()) return true;
    findings.push_back(AntecedentFinding(needed, alternative_holds ? lacking : std::vector<int>{}));
    return true;
  }

  Finding AntecedentFinding(const NeededTerm& needed, const std::vector<int>& lacking) const {
    const Claim& claim = reading_.claims[needed.claim];
    MessageText message;
    message.Claim(claim.number)
        .Add(u"の")
        .Quote(text_, needed.phrase_begin, needed.phrase_end)
        .Add(u"が指す")
        .Quote(text_, needed.term_begin, needed.term_end);
    if (!lacking.empty()) {
      message.Add(u"は、択一的に引用する請求項のうち")
          .Add(ClaimList(lacking))
          .Add(u"（とそれが引用する請求項）に記載されていません。")
          .Add(ClaimList(lacking))
          .Add(u"を引用する場合に指すものがなく、発明が不明確になります（特許法第３６条第６項第２号）。")
          .Quote(text_, needed.term_begin, needed.term_end)
          .Add(u"を")
          .Add(ClaimList(lacking))
          .Add(u"に記載するか、引用する請求項を見直してください。");
    } else {
      const bool cites = !alternative_[needed.claim].empty() || !cumulative_[needed.claim].empty();
      message.Add(cites ? u"は、この請求項のそれより前にも、引用する請求項（とそれが引用する請求項）にも記載されていません。"
                        : u"は、この請求項のそれより前に記載されていません。")
          .Add(u"指すものがなく、発明が不明確になります（特許法第３６条第６項第２号）。"
               u"前に記載した語と同じ語で書くか、初めて記載する語であれば")
          .Quote(text_, needed.phrase_begin, needed.word_end)
          .Add(u"を外してください。");
    }
    Finding finding;
    finding.code = "antecedent";
    finding.claim = claim.number;
    finding.severity = Severity::kWarning;
    finding.message = message.Take();
    finding.phrase_begin = needed.phrase_begin;
    finding.phrase_end = needed.phrase_end;
    return finding;
  }

  TextView text_;
  const FullReading& reading_;
  const ClaimGraph& graph_;
  std::size_t budget_;
  std::vector<NormalBody> bodies_;
  std::vector<std::vector<Mention>> mentions_;
  std::vector<Text> extra_;  // ordinals' mentions, with their (claim, pos)
  std::vector<std::pair<std::size_t, std::size_t>> extra_claims_;
  std::size_t next_extra_ = 0;
  std::vector<NeededTerm> needed_;
  std::deque<Text> term_texts_;  // what terms_ refers to
  std::unordered_map<TextView, std::uint32_t> terms_;
  std::bitset<65536> last_chars_;
  std::uint64_t lengths_ = 0;  // bit n: some term is n long
  std::unordered_map<std::uint64_t, std::size_t> first_;  // (claim, term) -> first mention
  std::unordered_map<std::uint64_t, bool> held_;
  std::vector<std::vector<std::size_t>> alternative_, cumulative_;
  std::vector<Frame> stack_;
};

}  // namespace

void CheckAntecedents(TextView text, const FullReading& reading, const ClaimGraph& graph,
                      std::vector<Finding>& findings) {
  AntecedentChecker(text, reading, graph).Run(findings);
}

}  // namespace zelkit
