#include "checks/antecedent.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "checks/claim_words.h"
#include "checks/messages.h"
#include "checks/term_branches.h"

namespace zelkit {

namespace {

constexpr std::uint32_t kNoTerm = UINT32_MAX;
// The longest compound tail looked up: a longer term is compared by its
// last kMaxTerm characters.
constexpr std::size_t kMaxTerm = 32;

bool IsOrdinalDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return true;
  switch (c) {
    case u'一': case u'二': case u'三': case u'四': case u'五': case u'六': case u'七': case u'八':
    case u'九': case u'十': return true;
    default: return false;
  }
}

// Whether chars ends with 第 and numerals.
bool EndsWithOrdinal(TextView chars) {
  std::size_t i = chars.size();
  while (i > 0 && IsOrdinalDigit(chars[i - 1])) --i;
  return i < chars.size() && i > 0 && chars[i - 1] == u'第';
}

// A stretch of the normal bodies copied from the text unit for unit: the
// unit at normal position n >= normal stands at text + (n - normal), up to
// the next piece.
struct Piece {
  std::uint32_t normal = 0;
  std::uint32_t text = 0;
};

// A claim's body as terms are compared, appended to chars: blanks and line
// breaks left out, fullwidth letters and digits as ASCII, the long vowel mark
// after katakana left out (バーナー = バーナ), and の after an ordinal left out
// (第１の電極 = 第１電極). Where the units stand in the text is appended to
// pieces, one piece from each place something was left out.
void AppendNormalBody(TextView text, std::size_t begin, std::size_t end, Text& chars, std::vector<Piece>& pieces) {
  const std::size_t body = chars.size();
  chars.resize(body + (end - begin));
  char16_t* const first = chars.data() + body;
  char16_t* out = first;
  bool in_piece = false;
  for (std::size_t i = begin; i < end; ++i) {
    char16_t c = text[i];
    if ((kCharClasses[c] & kNormalisedClass) != 0) {
      bool left_out = false;
      if (c == u' ' || c == u'\u3000' || c == u'\t' || c == u'\r' || c == u'\n') {
        left_out = true;
      } else if (c == u'ー') {
        left_out = out > first && IsKatakana(out[-1]);
      } else if (c == u'の') {
        left_out = EndsWithOrdinal(TextView(first, static_cast<std::size_t>(out - first)));
      } else {
        c = static_cast<char16_t>(c - 0xFEE0);
      }
      if (left_out) {
        in_piece = false;
        continue;
      }
    }
    if (!in_piece) {
      pieces.push_back({static_cast<std::uint32_t>(out - chars.data()), static_cast<std::uint32_t>(i)});
      in_piece = true;
    }
    *out++ = c;
  }
  chars.resize(static_cast<std::size_t>(out - chars.data()));
}

constexpr std::array<TextView, 3> kReferenceWords = {u"前記", u"上記", u"当該"};

// The length of the reference word at pos, which starts a run of term
// characters (so 事前記録 holds none), or 0: 該当 is no reference word. Asked
// at every such run, so the run's first unit settles most.
std::size_t ReferenceWordAt(TextView chars, std::size_t pos) {
  if (pos >= chars.size()) return 0;
  switch (chars[pos]) {
    case u'前': case u'上': case u'当': return MatchAny(chars, pos, kReferenceWords);
    case u'該': return StartsWithAt(chars, pos + 1, u"当") ? 0 : 1;
    default: return 0;
  }
}

// What may stand between the reference word and its term: 前記各X,
// 前記複数のX, 前記一対のX, 前記少なくとも一つのX, 前記のX, 前記２つのX.
// Longer words first: 各々の before 各.
constexpr std::array<TextView, 16> kQuantifiers = {
    u"各々の",   u"夫々の",   u"双方の",     u"両方の",     u"の",         u"各",
    u"複数の",   u"複数個の", u"少なくとも", u"それぞれの", u"全ての",     u"すべての",
    u"一方の",   u"他方の",   u"いずれか一方の", u"いずれかの"};

// The counter of a count (２つの, 一対の).
bool IsCounter(char16_t c) {
  switch (c) {
    case u'つ': case u'個': case u'本': case u'枚': case u'対': case u'組': case u'種': return true;
    default: return false;
  }
}

std::size_t SkipQuantifiers(TextView chars, std::size_t pos) {
  while (true) {
    std::size_t length = MatchAny(chars, pos, kQuantifiers);
    if (length == 0) {
      // A count: 一対の, ２つの, 3個の, 一つの.
      std::size_t at = pos;
      while (at < chars.size() && IsOrdinalDigit(chars[at])) ++at;
      if (at > pos && at < chars.size() && IsCounter(chars[at])) ++at;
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
  switch (chars[end]) {
    case u'の': case u'を': case u'が': case u'は': case u'に': case u'と': case u'で': case u'へ': case u'や':
    case u'も': case u'よ': case u'か': case u'ま': case u'お': case u'な': case u'ご': case u'そ': return true;
    default: return false;
  }
}

bool IsOrdinal(TextView term) {
  return term.size() >= 2 && term.front() == u'第' &&
         std::all_of(term.begin() + 1, term.end(), IsOrdinalDigit);
}

// Words after a term that name a place in or beside it (前記筐体内, 前記基板上)
// or compare with it (閾値以上): the term is read without them when it is not
// found with them. Position words (below) come first.
constexpr std::array<TextView, 20> kPlaceWords = {
    u"同士", u"全体", u"自体", u"近傍", u"付近", u"周囲", u"周辺", u"以上", u"以下", u"未満",
    u"内",   u"上",   u"間",   u"外",   u"側",   u"中",   u"下",   u"等",   u"毎",   u"用"};

// A position word names a side, an end or a face of what it follows:
// 前記フランジ下側 is the lower side of the フランジ written before, as
// 前記ロッド一端, 前記基板表面 and 前記ケース外周 are. It is a direction or
// part (上, 外, 先, 一 …) and the word it qualifies (側, 端, 周, 面, 方, 部,
// 縁), or one of 上流, 下流, 遠位, 近位 and 中央: what may stand before each
// last unit is listed with it.
struct PositionEnd {
  char16_t last;
  std::u16string_view before;
};
constexpr std::array<PositionEnd, 10> kPositionEnds = {{
    {u'側', u"上下内外表裏前後左右両片一他奥"},  // 下側, 外側, 一側
    {u'端', u"一他両先後前基末上下内外"},      // 一端, 先端, 基端
    {u'周', u"内外全"},                        // 内周, 外周
    {u'面', u"上下表裏内外側端前背底周"},      // 上面, 裏面, 側面, 端面
    {u'方', u"上下側前後内外"},                // 上方, 側方
    {u'部', u"上下内外端底"},                  // 内部, 端部
    {u'縁', u"上下内外周端"},                  // 外縁, 周縁
    {u'流', u"上下"},                          // 上流, 下流
    {u'位', u"遠近"},                          // 遠位, 近位
    {u'央', u"中"},                            // 中央
}};

// Whether term[at - 1, at + 1) is a position word.
bool IsPositionWordAt(TextView term, std::size_t at) {
  if (at == 0 || at >= term.size()) return false;
  for (const PositionEnd& end : kPositionEnds) {
    if (term[at] == end.last) return end.before.find(term[at - 1]) != std::u16string_view::npos;
  }
  return false;
}

// The length of the position word that ends term, with the stem before it
// left: 外周面, 先端部, 一端側, 上流側 and 遠位端 (a position word and the
// face, part, side or end of it) are three units long, 下側 and 外周 two; 0
// for none.
std::size_t PositionWordAtEnd(TextView term) {
  const std::size_t size = term.size();
  if (size >= 4 && IsPositionWordAt(term, size - 2) && std::u16string_view(u"面部縁側端").find(term.back()) !=
                                                            std::u16string_view::npos) {
    return 3;
  }
  return size >= 3 && IsPositionWordAt(term, size - 1) ? 2 : 0;
}

std::size_t PlaceWordAtEnd(TextView term) {
  if (term.empty()) return 0;
  switch (term.back()) {
    case u'士': case u'体': case u'傍': case u'近': case u'囲': case u'辺': case u'満': case u'内':
    case u'上': case u'下': case u'間': case u'外': case u'中': case u'等': case u'毎': case u'用':
      break;
    case u'側': case u'端': case u'周': case u'面': case u'方': case u'部': case u'縁': case u'流':
    case u'位': case u'央':
      if (const std::size_t position = PositionWordAtEnd(term); position > 0) return position;
      break;
    default: return 0;
  }
  for (const TextView word : kPlaceWords) {
    if (term.size() > word.size() && term.ends_with(word)) return word.size();
  }
  return 0;
}

constexpr std::array<TextView, 4> kAndWords = {u"及び", u"および", u"並びに", u"ならびに"};

// One term a reference needs, and where it stands. Places fit in 32 bits,
// as the text does.
struct NeededTerm {
  std::uint32_t claim = 0;
  std::uint32_t pos = 0;  // of the reference word in the claim's normal body
  std::uint32_t phrase_begin = 0, phrase_end = 0;  // the reference word to the term's end
  std::uint32_t word_end = 0;                      // of the reference word
  std::uint32_t term_begin = 0;                    // the term ends with the phrase
  // What finds it: the term, or the term without a place word behind it.
  std::uint32_t key = 0;
};

// A run of term characters no reference word marks, which introduces
// terms: chars_[begin, begin + length). Those of claim c are
// mentions_[mention_start_[c], mention_start_[c + 1]).
struct Mention {
  std::uint32_t begin = 0;
  std::uint32_t length = 0;
};

// A term a run and the ordinal before it introduce together (第１電極 of
// 第１及び第２の電極): extra_[begin, begin + length), at pos of claim's normal
// body.
struct ExtraMention {
  std::uint32_t claim = 0;
  std::uint32_t pos = 0;
  std::uint32_t begin = 0;
  std::uint32_t length = 0;
};

class AntecedentChecker {
 public:
  AntecedentChecker(TextView text, const FullReading& reading, const ClaimGraph& graph)
      : text_(text), reading_(reading), graph_(graph), holders_(8 * text.size() + 4096) {}

  void Run(std::vector<Finding>& findings) {
    const std::size_t count = reading_.claims.size();
    std::size_t bodies = 0;  // the normal bodies are no longer
    for (const Claim& claim : reading_.claims) {
      if (claim.kind != ClaimKind::kDeleted) bodies += claim.body_end - claim.body_begin;
    }
    chars_.reserve(bodies);
    mentions_.reserve(text_.size() / 8);
    mention_start_.assign(count + 1, 0);
    body_start_.assign(count + 1, 0);
    for (std::size_t c = 0; c < count; ++c) {
      const Claim& claim = reading_.claims[c];
      // Only the claim being scanned asks where its units stand.
      pieces_.clear();
      if (claim.kind != ClaimKind::kDeleted) AppendNormalBody(text_, claim.body_begin, claim.body_end, chars_, pieces_);
      body_start_[c + 1] = chars_.size();
      ScanBody(c);
      mention_start_[c + 1] = static_cast<std::uint32_t>(mentions_.size());
    }
    if (needed_.empty()) return;
    RecordMentions();
    branches_.Collect(
        reading_, graph_, [&](std::size_t cited) { return reading_.claims[cited].kind != ClaimKind::kDeleted; },
        false);
    CheckAll(findings);
  }

 private:
  TextView Body(std::size_t c) const {
    return TextView(chars_).substr(body_start_[c], body_start_[c + 1] - body_start_[c]);
  }

  // Where chars_[normal], in the body of the claim being scanned, stands in
  // the text.
  std::size_t At(std::size_t normal) const {
    const auto after = std::upper_bound(pieces_.begin(), pieces_.end(), normal,
                                        [](std::size_t n, const Piece& piece) { return n < piece.normal; });
    const Piece& piece = *(after - 1);
    return piece.text + (normal - piece.normal);
  }

  std::uint32_t Lookup(TextView term) const {
    const auto it = terms_.find(term);
    return it == terms_.end() ? kNoTerm : it->second;
  }

  std::uint32_t Intern(TextView term) {
    if (const std::uint32_t known = Lookup(term); known != kNoTerm) return known;
    const TextView kept = term_texts_.emplace_back(term);
    const auto id = static_cast<std::uint32_t>(terms_.size());
    terms_.emplace(kept, id);
    last_chars_.set(term.back());
    lengths_ |= std::uint64_t{1} << term.size();
    return id;
  }

  // The key of a term and the term without its place word (kNoTerm: none).
  std::uint32_t KeyOf(std::uint32_t term, std::uint32_t without_place) {
    const std::uint64_t pair = (std::uint64_t{term} << 32) | without_place;
    const auto [it, added] = keys_.try_emplace(pair, static_cast<std::uint32_t>(key_terms_.size()));
    if (added) key_terms_.push_back({term, without_place});
    return it->second;
  }

  // The term chars_[begin, end) of claim c's body (term: its text, when it
  // is not that), needed by the reference word at word, word_length long.
  void Need(std::size_t c, std::size_t word, std::size_t word_length, std::size_t begin, std::size_t end,
            TextView term) {
    const std::size_t body = body_start_[c];
    NeededTerm needed;
    const auto place32 = [](std::size_t n) { return static_cast<std::uint32_t>(n); };
    needed.claim = place32(c);
    needed.pos = place32(word);
    needed.phrase_begin = place32(At(body + word));
    needed.phrase_end = place32(At(body + end - 1) + 1);
    needed.word_end = place32(At(body + word + word_length - 1) + 1);
    needed.term_begin = place32(At(body + begin));
    // A longer term is compared by its last kMaxTerm characters.
    const auto tail = [](TextView whole) { return whole.substr(whole.size() - std::min(whole.size(), kMaxTerm)); };
    const std::size_t place = PlaceWordAtEnd(term);
    needed.key = KeyOf(Intern(tail(term)), place > 0 ? Intern(tail(term.substr(0, term.size() - place))) : kNoTerm);
    needed_.push_back(needed);
  }

  // Reads a reference at word, if there is one, and returns where reading
  // goes on; word itself when there is none.
  std::size_t ReadReference(std::size_t c, std::size_t word) {
    const TextView chars = Body(c);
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
    const std::size_t second = end + joined;
    std::size_t second_end = second;
    if (joined > 0 && ReferenceWordAt(chars, second) == 0) {
      second_end = RunEnd(chars, second);
      if (second_end > second && !EndsNoun(chars, second_end)) second_end = second;
    }
    if (second_end == second) {
      if (!IsOrdinal(term)) Need(c, word, length, begin, end, term);
      return end;
    }
    const TextView other = chars.substr(second, second_end - second);
    if (IsOrdinal(term)) {
      const std::size_t ordinal = OrdinalLength(other);
      if (ordinal == 0 || ordinal == other.size()) return second_end;
      Need(c, word, length, begin, second_end, Text(term) + Text(other.substr(ordinal)));
    } else {
      Need(c, word, length, begin, end, term);
    }
    Need(c, word, length, second, second_end, other);
    return second_end;
  }

  static std::size_t OrdinalLength(TextView run) {
    if (run.empty() || run.front() != u'第') return 0;
    std::size_t i = 1;
    while (i < run.size() && IsOrdinalDigit(run[i])) ++i;
    return i > 1 ? i : 0;
  }

  static constexpr std::array<TextView, 12> kJoiningWords = {
      u"及び", u"および", u"又は", u"または", u"並びに", u"ならびに",
      u"乃至", u"ないし", u"、",   u"，",     u",",       u"と"};

  // One pass over a claim: references, and the runs that mention terms. 第１
  // and 第２の電極 (第１及び第２の電極) mention 第１電極 too.
  void ScanBody(std::size_t c) {
    const TextView chars = Body(c);
    ordinals_.clear();  // 第１、第２ … waiting for their noun
    std::size_t pos = 0;
    while (pos < chars.size()) {
      if (!TermCharAt(chars, pos)) {
        // Only ordinals waiting for their noun look at what joins them.
        const std::size_t joining = ordinals_.empty() ? 0 : MatchAny(chars, pos, kJoiningWords);
        if (joining == 0) ordinals_.clear();
        pos += std::max<std::size_t>(joining, 1);
        continue;
      }
      const std::size_t after = ReadReference(c, pos);
      if (after != pos) {
        ordinals_.clear();
        pos = after;
        continue;
      }
      const std::size_t end = RunEnd(chars, pos);
      const TextView run = chars.substr(pos, end - pos);
      const std::size_t ordinal = OrdinalLength(run);
      if (ordinal > 0 && ordinal == run.size()) {
        ordinals_.push_back(run);
      } else {
        for (const TextView first : ordinals_) {
          if (ordinal == 0) break;
          const std::size_t begin = extra_.size();
          extra_.append(first).append(run.substr(ordinal));
          extra_mentions_.push_back({static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(pos),
                                     static_cast<std::uint32_t>(begin),
                                     static_cast<std::uint32_t>(extra_.size() - begin)});
        }
        ordinals_.clear();
        mentions_.push_back(
            {static_cast<std::uint32_t>(body_start_[c] + pos), static_cast<std::uint32_t>(run.size())});
      }
      pos = end;
    }
  }

  // Every tail of the run names what it mentions (ガスバーナーノズル mentions
  // バーナーノズル and ノズル).
  void AddTails(std::size_t pos, TextView run) {
    if (run.empty() || !last_chars_.test(run.back())) return;
    for (std::size_t length = 1; length <= std::min(run.size(), kMaxTerm); ++length) {
      if ((lengths_ >> length & 1) == 0) continue;
      const std::uint32_t term = Lookup(run.substr(run.size() - length));
      if (term != kNoTerm) mentioned_.push_back({term, static_cast<std::uint32_t>(pos)});
    }
  }

  // A reference numeral behind a term (モータ10) is no part of it either.
  static std::size_t NumeralAtEnd(TextView run) {
    std::size_t at = run.size();
    while (at > 0 && run[at - 1] >= u'0' && run[at - 1] <= u'9') --at;
    return at > 0 && at < run.size() && (IsKanji(run[at - 1]) || IsKatakana(run[at - 1])) ? run.size() - at : 0;
  }

  // What a run at pos mentions: its tails, and the tails without a place
  // word or a reference numeral behind it.
  void AddRun(std::size_t pos, TextView run) {
    AddTails(pos, run);
    const std::size_t place = PlaceWordAtEnd(run);
    if (place > 0) AddTails(pos, run.substr(0, run.size() - place));
    const std::size_t numeral = NumeralAtEnd(run);
    if (numeral > 0) AddTails(pos, run.substr(0, run.size() - numeral));
  }

  // The terms each claim mentions, with the first place of each: sorted by
  // term within each claim's range of mentioned_.
  void RecordMentions() {
    mentioned_start_.assign(reading_.claims.size() + 1, 0);
    std::size_t next = 0;
    for (std::size_t c = 0; c < reading_.claims.size(); ++c) {
      const std::size_t start = mentioned_.size();
      mentioned_start_[c] = start;
      for (std::size_t m = mention_start_[c]; m < mention_start_[c + 1]; ++m) {
        const Mention& mention = mentions_[m];
        AddRun(mention.begin - body_start_[c], TextView(chars_).substr(mention.begin, mention.length));
      }
      for (; next < extra_mentions_.size() && extra_mentions_[next].claim == c; ++next) {
        const ExtraMention& mention = extra_mentions_[next];
        AddRun(mention.pos, TextView(extra_).substr(mention.begin, mention.length));
      }
      std::sort(mentioned_.begin() + static_cast<std::ptrdiff_t>(start), mentioned_.end());
      mentioned_.erase(std::unique(mentioned_.begin() + static_cast<std::ptrdiff_t>(start), mentioned_.end(),
                                   [](const auto& a, const auto& b) { return a.first == b.first; }),
                       mentioned_.end());
    }
    mentioned_start_.back() = mentioned_.size();
  }

  // Where claim c first mentions term; kNoPlace for nowhere.
  static constexpr std::uint32_t kNoPlace = UINT32_MAX;
  std::uint32_t FirstMention(std::size_t c, std::uint32_t term) const {
    if (term == kNoTerm) return kNoPlace;
    const auto begin = mentioned_.begin() + static_cast<std::ptrdiff_t>(mentioned_start_[c]);
    const auto end = mentioned_.begin() + static_cast<std::ptrdiff_t>(mentioned_start_[c + 1]);
    const auto it = std::lower_bound(begin, end, std::pair<std::uint32_t, std::uint32_t>{term, 0});
    return it != end && it->first == term ? it->second : kNoPlace;
  }

  bool MentionsBefore(std::size_t c, std::uint32_t key, std::size_t pos) const {
    const auto [term, without_place] = key_terms_[key];
    return std::min(FirstMention(c, term), FirstMention(c, without_place)) < pos;
  }

  // The references by the term they need, one term after another, so that
  // what is known of each claim and the term is kept in an array of its own.
  void CheckAll(std::vector<Finding>& findings) {
    std::vector<Finding> found = FindUnheldTerms(
        needed_, key_terms_.size(), branches_, reading_, holders_,
        [&](std::size_t c, std::uint32_t key, std::size_t pos) { return MentionsBefore(c, key, pos); },
        [](const NeededTerm&) { return false; },
        [&](const NeededTerm& needed, const std::vector<int>& lacking) { return AntecedentFinding(needed, lacking); });
    findings.insert(findings.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  }

  Finding AntecedentFinding(const NeededTerm& needed, const std::vector<int>& lacking) const {
    const Claim& claim = reading_.claims[needed.claim];
    MessageText message;
    message.Claim(claim.number)
        .Add(u"の")
        .Quote(text_, needed.phrase_begin, needed.phrase_end)
        .Add(u"が指す")
        .Quote(text_, needed.term_begin, needed.phrase_end);
    if (!lacking.empty()) {
      message.Add(u"は、択一的に引用する請求項のうち")
          .Add(ClaimList(lacking))
          .Add(u"（とそれが引用する請求項）に記載されていません。")
          .Add(ClaimList(lacking))
          .Add(u"を引用する場合に指すものがなく、発明が不明確になります（特許法第３６条第６項第２号）。")
          .Quote(text_, needed.term_begin, needed.phrase_end)
          .Add(u"を")
          .Add(ClaimList(lacking))
          .Add(u"に記載するか、引用する請求項を見直してください。");
    } else {
      const bool cites = branches_.HasBranches(needed.claim);
      if (cites) {
        message.Add(u"は、この請求項のそれより前にも、引用する請求項（とそれが引用する請求項）にも記載されていません。");
      } else {
        message.Add(u"は、この請求項のそれより前に記載されていません。");
      }
      message
          .Add(u"指すものがなく、発明が不明確になります（特許法第３６条第６項第２号）。"
               u"前に記載した語と同じ語で書くか、初めて記載する語であれば")
          .Quote(text_, needed.phrase_begin, needed.word_end)
          .Add(u"を外してください。");
    }
    return MakeFinding("antecedent", claim.number, Severity::kWarning, message.Take(), needed.phrase_begin,
                       needed.phrase_end);
  }

  TextView text_;
  const FullReading& reading_;
  const ClaimGraph& graph_;
  Text chars_;                          // every claim's normal body, one after another
  std::vector<Piece> pieces_;           // where the claim being scanned stands in the text
  std::vector<std::size_t> body_start_;  // claim c's body: chars_[body_start_[c], body_start_[c + 1])
  std::vector<TextView> ordinals_;
  std::vector<Mention> mentions_;       // by claim
  std::vector<std::uint32_t> mention_start_;
  std::vector<ExtraMention> extra_mentions_;  // by claim
  Text extra_;                          // the texts of the extra mentions
  std::vector<NeededTerm> needed_;
  std::deque<Text> term_texts_;  // what terms_ refers to
  std::unordered_map<TextView, std::uint32_t> terms_;
  std::bitset<65536> last_chars_;
  std::uint64_t lengths_ = 0;  // bit n: some term is n long
  std::unordered_map<std::uint64_t, std::uint32_t> keys_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> key_terms_;  // (term, without place word)
  // (term, first place) per claim, by term: claim c's are
  // mentioned_[mentioned_start_[c], mentioned_start_[c + 1]).
  std::vector<std::pair<std::uint32_t, std::uint32_t>> mentioned_;
  std::vector<std::size_t> mentioned_start_;
  CitedBranches branches_;  // the claims each claim draws on
  TermHolders holders_;
};

}  // namespace

void CheckAntecedents(TextView text, const FullReading& reading, const ClaimGraph& graph,
                      std::vector<Finding>& findings) {
  // Places are kept in 32 bits: a text of four billion units is not read.
  if (text.size() >= UINT32_MAX) return;
  // Most texts without a reference word are read no further.
  if (text.find(u"前記") == TextView::npos && text.find(u"上記") == TextView::npos &&
      text.find(u'該') == TextView::npos) {
    return;
  }
  AntecedentChecker(text, reading, graph).Run(findings);
}

}  // namespace zelkit
