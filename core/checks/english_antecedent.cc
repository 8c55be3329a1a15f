#include "checks/english_antecedent.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "checks/english_words.h"
#include "checks/messages.h"
#include "checks/term_branches.h"

namespace zelkit {

namespace {

constexpr std::uint32_t kNone = UINT32_MAX;
// The most modifiers read in front of a term's head (the first upper left
// arm): a term is found by at most this many words and its head.
constexpr std::size_t kMaxModifiers = 3;
constexpr std::size_t kMaxTermWords = kMaxModifiers + 1;

inline bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
inline bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool IsOtherWordUnit(char16_t c);

// Letters of other scripts (Greek, accented Latin) belong to words; general
// punctuation, CJK punctuation and fullwidth signs do not.
inline bool IsWordUnit(char16_t c) {
  if (c < 0x80) return IsAsciiLetter(c) || IsDigit(c);
  return IsOtherWordUnit(c);
}

bool IsOtherWordUnit(char16_t c) {
  if (c < 0xC0 || c == 0xD7 || c == 0xF7) return false;
  if (c >= 0x2000 && c <= 0x2BFF) return false;
  // Japanese, Chinese and Korean are no English words.
  if (c >= 0x3000 && c <= 0x9FFF) return false;
  if (c >= 0xAC00 && c <= 0xD7AF) return false;
  if (c >= 0xF900 && c <= 0xFAFF) return false;
  return !(c >= 0xFF00 && c <= 0xFF20);
}

bool IsApostrophe(char16_t c) { return c == u'\'' || c == u'\u2019'; }

// Words are short: a plain multiplicative hash of their units is quicker
// than the library's hash of their bytes, and spreads them as well.
struct WordHash {
  std::size_t operator()(TextView word) const {
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ word.size();
    for (const char16_t c : word) h = (h ^ c) * 0x100000001B3ULL;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
};

// One word of a claim's body, or a break between words (punctuation, a
// number, the end of a possessive).
struct Token {
  std::uint32_t begin = 0;  // in the text
  std::uint32_t end = 0;
  std::uint32_t stem = kNone;  // kNone: a break
  std::uint8_t classes = 0;
  bool past_participle = false;  // ends in -ed
  bool plural = false;           // its stem dropped a plural s
  bool is_of = false;            // of, thereof: what follows names the owner
};

// What a word's lowercase form says, kept once per distinct form.
struct WordInfo {
  std::uint32_t stem = 0;
  std::uint8_t classes = 0;
  bool past_participle = false;
  bool plural = false;
  bool is_of = false;
};

// One reference whose term must be written before it.
struct NeededTerm {
  std::uint32_t claim = 0;
  std::uint32_t pos = 0;  // of the reference word in the text
  std::uint32_t phrase_begin = 0, phrase_end = 0;  // the reference word to the term's end
  std::uint32_t term_begin = 0;
  std::uint32_t key = 0;
  bool at_least_one = false;  // the at least one X
  bool plural = false;        // the term's last word is a plural
};

// A stretch of words no reference word marks, which introduces every
// sequence of up to kMaxTermWords of its words: words_[first, first + count).
struct WordRun {
  std::uint32_t claim = 0;
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

class EnglishAntecedentChecker {
 public:
  EnglishAntecedentChecker(TextView text, const FullReading& reading, const ClaimGraph& graph)
      : text_(text), reading_(reading), graph_(graph), holders_(8 * text.size() + 4096) {}

  void Run(std::vector<Finding>& findings) {
    for (std::size_t c = 0; c < reading_.claims.size(); ++c) {
      const Claim& claim = reading_.claims[c];
      if (claim.kind == ClaimKind::kDeleted) continue;
      Tokenize(claim.body_begin, claim.body_end);
      ScanClaim(c);
    }
    if (needed_.empty()) return;
    RecordMentions();
    // What a claim citing itself, a later or a missing claim draws on is
    // not known: its references are left alone. A deleted claim, and one
    // whose number stands alone (struck from a text as amended), is no
    // branch.
    branches_.Collect(
        reading_, graph_,
        [&](std::size_t cited) {
          const Claim& claim = reading_.claims[cited];
          return claim.kind != ClaimKind::kDeleted && claim.body_begin < claim.body_end;
        },
        true);
    CheckAll(findings);
  }

 private:
  // --- Words ---------------------------------------------------------------

  const WordInfo& Info(TextView lowercase) {
    if (const auto it = infos_.find(lowercase); it != infos_.end()) return it->second;
    WordInfo info;
    info.classes = ClassifyEnglishWord(lowercase);
    info.past_participle = lowercase.size() >= 5 && lowercase.ends_with(u"ed");
    info.is_of = lowercase == u"of" || lowercase == u"thereof";
    scratch_.clear();
    AppendEnglishStem(lowercase, scratch_);
    info.plural = lowercase.size() > 3 && lowercase.back() == u's' && !lowercase.ends_with(u"ss") &&
                  !lowercase.ends_with(u"us") && !lowercase.ends_with(u"is");
    const auto known = stems_.find(TextView(scratch_));
    if (known != stems_.end()) {
      info.stem = known->second;
    } else {
      info.stem = static_cast<std::uint32_t>(stems_.size());
      stems_.emplace(kept_.emplace_back(scratch_), info.stem);
    }
    return infos_.emplace(kept_.emplace_back(lowercase), info).first->second;
  }

  // text_[begin, end) in lowercase, with ’ as '.
  TextView Lowercase(std::size_t begin, std::size_t end) {
    lower_.assign(text_.substr(begin, end - begin));
    for (char16_t& c : lower_) {
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
      if (c == u'\u2019') c = u'\'';
    }
    return lower_;
  }

  void AddBreak(std::size_t at) {
    if (!tokens_.empty() && tokens_.back().stem == kNone) return;
    Token token;
    token.begin = token.end = static_cast<std::uint32_t>(at);
    tokens_.push_back(token);
  }

  // The words of text[begin, end): letters and digits, joined by hyphens and
  // apostrophes inside a word; a possessive 's ends the word and its phrase.
  void Tokenize(std::size_t begin, std::size_t end) {
    tokens_.clear();
    std::size_t i = begin;
    while (i < end) {
      const char16_t c = text_[i];
      if (!IsWordUnit(c)) {
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n' && c != u'\u3000' && c != u'\u00A0') AddBreak(i);
        ++i;
        continue;
      }
      const std::size_t word = i;
      bool digits_only = true;
      bool as_written = true;  // lowercase, and no apostrophe to write as '
      while (i < end) {
        const char16_t u = text_[i];
        if (IsWordUnit(u)) {
          digits_only = digits_only && IsDigit(u);
          as_written = as_written && !(u >= u'A' && u <= u'Z');
          ++i;
        } else if ((u == u'-' || IsApostrophe(u)) && i + 1 < end && IsWordUnit(text_[i + 1]) &&
                   !(IsApostrophe(u) && (text_[i + 1] == u's' || text_[i + 1] == u'S'))) {
          as_written = as_written && u != u'\u2019';
          ++i;
        } else {
          break;
        }
      }
      if (digits_only || i - word > 64) {
        AddBreak(word);
        continue;
      }
      const WordInfo& info = Info(as_written ? text_.substr(word, i - word) : Lowercase(word, i));
      Token token;
      token.begin = static_cast<std::uint32_t>(word);
      token.end = static_cast<std::uint32_t>(i);
      token.stem = info.stem;
      token.classes = info.classes;
      token.past_participle = info.past_participle;
      token.plural = info.plural;
      token.is_of = info.is_of;
      tokens_.push_back(token);
      if (i < end && IsApostrophe(text_[i])) AddBreak(i);  // the user's device: the user
    }
  }

  // --- One claim -----------------------------------------------------------

  bool IsWord(std::size_t i) const { return i < tokens_.size() && tokens_[i].stem != kNone; }
  bool Has(std::size_t i, std::uint8_t classes) const { return IsWord(i) && (tokens_[i].classes & classes) != 0; }
  bool Is(std::size_t i, TextView lowercase) const {
    if (!IsWord(i) || tokens_[i].end - tokens_[i].begin != lowercase.size()) return false;
    for (std::size_t k = 0; k < lowercase.size(); ++k) {
      char16_t c = text_[tokens_[i].begin + k];
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
      if (c != lowercase[k]) return false;
    }
    return true;
  }

  void ScanClaim(std::size_t c) {
    std::size_t i = 0;
    while (i < tokens_.size()) {
      if (!IsWord(i)) {
        ++i;
      } else if (Has(i, kPhraseEnd)) {
        // A verb names its act (selecting a channel, then said selection);
        // a longer word that ends a phrase may do so.
        if (tokens_[i].end - tokens_[i].begin >= 5) AddRun(c, i, i + 1);
        ++i;
      } else if (Has(i, kReferenceWord)) {
        i = ReadReference(c, i);
      } else {
        const std::size_t first = i;
        while (IsWord(i) && !Has(i, kPhraseEnd | kReferenceWord)) ++i;
        AddRun(c, first, i);
      }
    }
  }

  void AddRun(std::size_t c, std::size_t first, std::size_t end) {
    runs_.push_back({static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(words_.size()),
                     static_cast<std::uint32_t>(end - first)});
    for (std::size_t i = first; i < end; ++i) {
      words_.push_back(tokens_[i].stem);
      word_pos_.push_back(tokens_[i].begin);
    }
  }

  // What counts or picks after the reference word: at least one, one or
  // more, plurality of, respective. Returns the first word after it.
  std::size_t SkipQuantifiers(std::size_t i, bool& at_least_one, bool& counted, bool& picked) const {
    counted = false;
    picked = false;
    while (IsWord(i)) {
      if (Is(i, u"at") && Is(i + 1, u"least")) {
        at_least_one = true;
        counted = true;
        i += 2;
      } else if (counted && (Is(i, u"or") || Is(i, u"and")) && (Is(i + 1, u"more") || Is(i + 1, u"fewer"))) {
        i += 2;
      } else if (counted && tokens_[i].is_of) {
        ++i;
      } else if (Has(i, kQuantifier)) {
        counted = true;
        const TextView word = text_.substr(tokens_[i].begin, tokens_[i].end - tokens_[i].begin);
        picked = picked || word.ends_with(u"most") || word.ends_with(u"est") || word.ends_with(u"-th");
        ++i;
      } else {
        break;
      }
    }
    return i;
  }

  // The words of a term from first: to a phrase end, a break, or a
  // participle after the first word (the channel selected).
  std::size_t TermEnd(std::size_t first) const {
    std::size_t end = first;
    while (IsWord(end) && !Has(end, kPhraseEnd | kReferenceWord) && (end == first || !tokens_[end].past_participle)) {
      ++end;
    }
    return end;
  }

  static std::size_t CountModifiers(const std::vector<Token>& tokens, std::size_t first, std::size_t end) {
    std::size_t lead = 0;
    while (first + lead < end && lead < kMaxModifiers && (tokens[first + lead].classes & kModifier) != 0) ++lead;
    return lead;
  }

  // Whether the term tokens_[first, end) needs no basis: the claim's own
  // words, and what any named thing has (the end of, the outer surface,
  // the axial direction).
  bool NeedsNoBasis(std::size_t first, std::size_t head, std::size_t end) const {
    if (Has(first, kNeedsNoBasis) || Has(head, kNeedsNoBasis) || Has(end - 1, kNeedsNoBasis)) return true;
    if (Has(end - 1, kOfAnything)) return true;
    const bool owned = IsWord(end) && tokens_[end].is_of;
    if (Has(head, kInherent) && (head + 1 == end || owned)) return true;
    // An act done to a named thing: the blowing of the air, the treatment of
    // cancer, the manufacture of a medicament.
    if (owned && head + 1 == end && first == head && NamesAnAct(head)) return true;
    return owned && Has(end - 1, kInherent);
  }

  // Where the whole term ends, as far as it can be told: a phrase read to a
  // verb that follows a subject (the fill port is) or to punctuation is the
  // whole term, but for a last word in -s before punctuation, which may be
  // a verb (the arm pivots.); a phrase read to anything else may have run
  // into a verb no list holds (the arm pivots about), and ends at its head
  // as far as is known.
  std::size_t NeededEnd(std::size_t first, std::size_t head, std::size_t end) const {
    const std::size_t whole = std::min(end, first + kMaxTermWords);
    if (!IsWord(end)) {
      // The arm pivots. The arms pivot.
      const bool verb_like =
          whole == end && whole > head + 1 && (tokens_[end - 1].plural || tokens_[end - 2].plural);
      return std::max(head + 1, verb_like ? whole - 1 : whole);
    }
    for (const TextView verb : kVerbsAfterSubject) {
      if (Is(end, verb)) return std::max(head + 1, whole);
    }
    return head + 1;
  }

  static constexpr std::array<TextView, 22> kVerbsAfterSubject = {
      u"is",       u"are",      u"was",     u"were",     u"has",     u"have",   u"had",    u"comprises",
      u"comprise", u"includes", u"include", u"contains", u"contain", u"consists", u"defines", u"may",
      u"can",      u"shall",    u"will",    u"must",     u"should",  u"does"};

  // Whether a word ends as the noun of an act does.
  bool NamesAnAct(std::size_t i) const {
    TextView word = text_.substr(tokens_[i].begin, tokens_[i].end - tokens_[i].begin);
    if (word.size() < 6) return false;
    for (const TextView end : kActEndings) {
      if (word.ends_with(end)) return true;
    }
    return false;
  }

  static constexpr std::array<TextView, 9> kActEndings = {u"ing",  u"tion", u"sion", u"ment", u"ture",
                                                          u"ance", u"ence", u"ysis", u"val"};

  // Reads the reference at word and returns where reading goes on.
  std::size_t ReadReference(std::size_t c, std::size_t word) {
    bool at_least_one = false;
    bool counted = false;
    bool picked = false;  // by a superlative: the outermost layer, the highest value
    const std::size_t first = SkipQuantifiers(word + 1, at_least_one, counted, picked);
    const std::size_t end = TermEnd(first);
    if (end == first) return std::max(first, word + 1);
    // The outermost layer of the film: a part picked of a named thing.
    if (picked && IsWord(end) && tokens_[end].is_of) return end;
    // A count of what was named before it (a cutter of the plurality
    // positioned …).
    if (counted && tokens_[first].past_participle) return first;
    const std::size_t lead = CountModifiers(tokens_, first, end);
    const std::size_t head = first + lead;
    if (head >= end) return end;
    // The words a term was read too far into may introduce what follows a
    // verb no list holds (the user action inputs text).
    if (NeedsNoBasis(first, head, end)) {
      if (head + 1 < end) AddRun(c, head + 1, end);
      return end;
    }
    const std::uint32_t key = Intern(first, head + 1);
    // A participle in front may be new (the rotating shaft after a shaft).
    std::uint32_t without = kNone;
    if (lead == 0 && (tokens_[first].classes & kParticiple) != 0 && first + 1 < end) {
      const std::size_t rest = first + 1 + CountModifiers(tokens_, first + 1, end);
      // What any named thing has, whichever way it faces: the
      // formation-facing surface.
      if (rest < end && NeedsNoBasis(first + 1, rest, end)) return end;
      if (rest < end) without = Intern(first + 1, rest + 1);
    }
    // The phrase runs to the end of the words read as the term, a verb
    // they may have run into included.
    const std::size_t whole = NeededEnd(first, head, end);
    const std::size_t shown = std::min(end, first + kMaxTermWords);
    NeededTerm needed;
    needed.claim = static_cast<std::uint32_t>(c);
    needed.pos = tokens_[word].begin;
    needed.phrase_begin = tokens_[word].begin;
    needed.phrase_end = tokens_[shown - 1].end;
    needed.term_begin = tokens_[first].begin;
    needed.key = KeyOf(key, without);
    needed.at_least_one = at_least_one;
    needed.plural = tokens_[shown - 1].plural;
    needed_.push_back(needed);
    // The last word of a whole term names what it is (the blade holder is a
    // holder): it must be written before too, in any wording.
    if (whole > head + 1) {
      needed.key = KeyOf(Intern(whole - 1, whole), kNone);
      needed_.push_back(needed);
    }
    if (shown < end) AddRun(c, shown, end);
    return end;
  }

  // --- Terms ---------------------------------------------------------------

  // The node of the word sequence tokens_[first, end) in the tree of terms
  // looked up, added with its prefixes.
  std::uint32_t Intern(std::size_t first, std::size_t end) {
    std::uint32_t node = 0;
    for (std::size_t i = first; i < end; ++i) {
      const std::uint64_t edge = (std::uint64_t{node} << 32) | tokens_[i].stem;
      const auto [it, added] = children_.try_emplace(edge, next_node_);
      if (added) ++next_node_;
      node = it->second;
    }
    return node;
  }

  std::uint32_t KeyOf(std::uint32_t term, std::uint32_t without) {
    const std::uint64_t pair = (std::uint64_t{term} << 32) | without;
    const auto [it, added] = keys_.try_emplace(pair, static_cast<std::uint32_t>(key_terms_.size()));
    if (added) key_terms_.push_back({term, without});
    return it->second;
  }

  // The terms each claim mentions, with the first place of each: sorted by
  // term within each claim's range of mentioned_.
  void RecordMentions() {
    const std::size_t count = reading_.claims.size();
    mentioned_start_.assign(count + 1, 0);
    std::size_t r = 0;
    for (std::size_t c = 0; c < count; ++c) {
      const std::size_t start = mentioned_.size();
      mentioned_start_[c] = start;
      for (; r < runs_.size() && runs_[r].claim == c; ++r) AddMentions(runs_[r]);
      std::sort(mentioned_.begin() + static_cast<std::ptrdiff_t>(start), mentioned_.end());
      mentioned_.erase(std::unique(mentioned_.begin() + static_cast<std::ptrdiff_t>(start), mentioned_.end(),
                                   [](const auto& a, const auto& b) { return a.first == b.first; }),
                       mentioned_.end());
    }
    mentioned_start_.back() = mentioned_.size();
  }

  // Every sequence of a run's words that is a term looked up.
  void AddMentions(const WordRun& run) {
    const std::size_t end = run.first + run.count;
    for (std::size_t from = run.first; from < end; ++from) {
      std::uint32_t node = 0;
      for (std::size_t i = from; i < end && i < from + kMaxTermWords; ++i) {
        const auto it = children_.find((std::uint64_t{node} << 32) | words_[i]);
        if (it == children_.end()) break;
        node = it->second;
        mentioned_.push_back({node, word_pos_[from]});
      }
    }
  }

  static constexpr std::uint32_t kNoPlace = UINT32_MAX;
  std::uint32_t FirstMention(std::size_t c, std::uint32_t term) const {
    if (term == kNone) return kNoPlace;
    const auto begin = mentioned_.begin() + static_cast<std::ptrdiff_t>(mentioned_start_[c]);
    const auto end = mentioned_.begin() + static_cast<std::ptrdiff_t>(mentioned_start_[c + 1]);
    const auto it = std::lower_bound(begin, end, std::pair<std::uint32_t, std::uint32_t>{term, 0});
    return it != end && it->first == term ? it->second : kNoPlace;
  }

  bool MentionsBefore(std::size_t c, std::uint32_t key, std::size_t pos) const {
    const auto [term, without] = key_terms_[key];
    return std::min(FirstMention(c, term), FirstMention(c, without)) < pos;
  }

  // --- Citations -------------------------------------------------------------

  // The claims each claim draws on: earlier, existing, not deleted, split
  // into those cited in the alternative (each must hold the term) and those
  // cited cumulatively (one is enough).
  // --- Checking --------------------------------------------------------------

  // The references by the key they need, so that what is known of each
  // claim and the key is kept for one key at a time.
  // "claim" or "claims" before a number, in any case, in claim's body.
  bool NamesAClaim(const Claim& claim) const {
    const TextView body = text_.substr(claim.body_begin, claim.body_end - claim.body_begin);
    for (std::size_t at = 0; at + 5 < body.size(); ++at) {
      if ((body[at] | 0x20) != u'c' || (body[at + 1] | 0x20) != u'l' || (body[at + 2] | 0x20) != u'a' ||
          (body[at + 3] | 0x20) != u'i' || (body[at + 4] | 0x20) != u'm') {
        continue;
      }
      std::size_t next = at + 5;
      if (next < body.size() && (body[next] | 0x20) == u's') ++next;
      while (next < body.size() && body[next] == u' ') ++next;
      if (next < body.size() && body[next] >= u'0' && body[next] <= u'9') return true;
    }
    return false;
  }

  void CheckAll(std::vector<Finding>& findings) {
    // A claim with a citation the reading could not read may take its
    // terms from the claim it meant: its references are left alone (the
    // unread phrase is a finding of its own).
    std::vector<bool> cites_unread(reading_.claims.size(), false);
    for (const UnreadPhrase& unread : reading_.unread) cites_unread[unread.claim] = true;
    // So may a claim that names a claim and cites none of this text's: the
    // claim of another document (claim 1 of U.S. Patent No. …).
    for (std::size_t c = 0; c < reading_.claims.size(); ++c) {
      if (reading_.claims[c].cites.empty() && NamesAClaim(reading_.claims[c])) cites_unread[c] = true;
    }
    std::vector<Finding> found = FindUnheldTerms(
        needed_, key_terms_.size(), branches_, reading_, holders_,
        [&](std::size_t c, std::uint32_t key, std::size_t pos) { return MentionsBefore(c, key, pos); },
        [&](const NeededTerm& needed) { return cites_unread[needed.claim]; },
        [&](const NeededTerm& needed, const std::vector<int>& lacking) { return AntecedentFinding(needed, lacking); });
    // A reference lacking both its head and its last word is one finding.
    findings.reserve(findings.size() + found.size());
    std::size_t last_phrase = kNoPlace;
    for (Finding& finding : found) {
      if (finding.phrase_begin == last_phrase) continue;
      last_phrase = finding.phrase_begin;
      findings.push_back(std::move(finding));
    }
  }

  // --- The finding ---------------------------------------------------------

  // The term as it would be introduced: "a lever", "an arm", "at least one
  // arm", "a plurality of arms"; its words on one line.
  Text Introduced(const NeededTerm& needed) const {
    Text term;
    bool blank = false;
    for (std::size_t i = needed.term_begin; i < needed.phrase_end; ++i) {
      const char16_t c = text_[i];
      if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
        blank = true;
        continue;
      }
      if (blank && !term.empty()) term += u' ';
      blank = false;
      term += c;
    }
    if (needed.at_least_one) return u"at least one " + term;
    if (needed.plural) return u"a plurality of " + term;
    return (TakesAn(term) ? u"an " : u"a ") + term;
  }

  static bool TakesAn(TextView term) {
    if (term.empty()) return false;
    char16_t first = term.front();
    if (first >= u'A' && first <= u'Z') first = static_cast<char16_t>(first + 32);
    const auto starts = [&](TextView start) {
      if (term.size() < start.size()) return false;
      for (std::size_t k = 0; k < start.size(); ++k) {
        char16_t c = term[k];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
        if (c != start[k]) return false;
      }
      return true;
    };
    // A vowel letter that sounds as a consonant (a unit, a user, a one-way
    // valve), and a silent h (an hour).
    for (const TextView start : {TextView(u"uni"), TextView(u"use"), TextView(u"usu"), TextView(u"uti"),
                                 TextView(u"ubi"), TextView(u"ura"), TextView(u"uro"), TextView(u"eu"),
                                 TextView(u"one")}) {
      if (starts(start)) return false;
    }
    if (starts(u"hour") || starts(u"honest") || starts(u"heir")) return true;
    return first == u'a' || first == u'e' || first == u'i' || first == u'o' || first == u'u';
  }

  Finding AntecedentFinding(const NeededTerm& needed, const std::vector<int>& lacking) const {
    const Claim& claim = reading_.claims[needed.claim];
    const Text introduced = Introduced(needed);
    MessageText message;
    message.Claim(claim.number)
        .Add(u"の")
        .Quote(text_, needed.phrase_begin, needed.phrase_end)
        .Add(u"が指す")
        .Quote(text_, needed.term_begin, needed.phrase_end);
    if (!lacking.empty()) {
      message.Add(u"は、択一的に引用する請求項のうち")
          .Add(ClaimList(lacking))
          .Add(u"（とそれが引用する請求項）で導入されていません。")
          .Add(ClaimList(lacking))
          .Add(u"を引用する場合に指すものがなく（先行詞の欠如）、クレームが不明確になります。")
          .Add(ClaimList(lacking))
          .Add(u"で「")
          .Add(introduced)
          .Add(u"」のように導入するか、引用する請求項を見直してください。");
    } else {
      const bool cites = branches_.HasBranches(needed.claim);
      if (cites) {
        message.Add(u"は、この請求項のそれより前にも、引用する請求項（とそれが引用する請求項）にも導入されていません。");
      } else {
        message.Add(u"は、この請求項のそれより前に導入されていません。");
      }
      message.Add(u"指すものがなく（先行詞の欠如）、クレームが不明確になります。前に導入した語と同じ語で書くか、");
      if (cites) message.Add(u"この請求項か引用する請求項で先に「").Add(introduced).Add(u"」のように導入するか、");
      message.Add(u"初めて記載する語であれば「").Add(introduced).Add(u"」と書いてください。");
    }
    return MakeFinding("antecedent", claim.number, Severity::kWarning, message.Take(), needed.phrase_begin,
                       needed.phrase_end);
  }

  TextView text_;
  const FullReading& reading_;
  const ClaimGraph& graph_;
  // Words: each lowercase form once, and the stems they share.
  std::deque<Text> kept_;  // what the maps' keys refer to
  std::unordered_map<TextView, WordInfo, WordHash> infos_;
  std::unordered_map<TextView, std::uint32_t, WordHash> stems_;
  Text lower_, scratch_;
  std::vector<Token> tokens_;  // of the claim being scanned
  // The runs of every claim, in claim order, and their words' stems and places.
  std::vector<WordRun> runs_;
  std::vector<std::uint32_t> words_;
  std::vector<std::uint32_t> word_pos_;
  std::vector<NeededTerm> needed_;
  // The terms looked up, as a tree of word sequences: (parent, stem) -> node.
  std::unordered_map<std::uint64_t, std::uint32_t> children_;
  std::uint32_t next_node_ = 1;
  std::unordered_map<std::uint64_t, std::uint32_t> keys_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> key_terms_;  // (term, without its participle)
  // (term, first place) per claim, by term.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> mentioned_;
  std::vector<std::size_t> mentioned_start_;
  CitedBranches branches_;  // the claims each claim draws on
  TermHolders holders_;
};

}  // namespace

void CheckEnglishAntecedents(TextView text, const FullReading& reading, const ClaimGraph& graph,
                             std::vector<Finding>& findings) {
  // Places are kept in 32 bits: a text of four billion units is not read.
  if (text.size() >= UINT32_MAX || reading.claims.empty()) return;
  EnglishAntecedentChecker(text, reading, graph).Run(findings);
}

}  // namespace zelkit
