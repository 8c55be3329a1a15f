#include "checks/drafting_checks.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "checks/claim_words.h"
#include "checks/messages.h"

namespace zelkit {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\u3000' || c == u'\t'; }
bool IsLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

constexpr TextView kLineRule = u"（特許法施行規則第２４条の３第１号）";

bool StartsItsLine(TextView text, std::size_t pos) {
  while (pos > 0 && IsBlank(text[pos - 1])) --pos;
  return pos == 0 || IsLineBreak(text[pos - 1]) || text[pos - 1] == u'\uFEFF';
}

// A line after the claim's closing 。 that is itself a claim: it ends in 。
// too. What follows a claim in brackets (【化１】, （式中、…。）) belongs to it.
// The line, or an empty span.
std::pair<std::size_t, std::size_t> BodyWithoutHeader(TextView text, const Claim& claim) {
  const std::size_t end = claim.body_end;
  if (end <= claim.body_begin || text[end - 1] != u'。') return {0, 0};
  if (text.substr(0, end).find_first_of(u"\r\n", claim.body_begin) == TextView::npos) return {0, 0};
  int depth = 0;
  for (std::size_t i = claim.body_begin; i < end; ++i) {
    const char16_t c = text[i];
    if (c == u'（' || c == u'(' || c == u'「' || c == u'【') ++depth;
    if ((c == u'）' || c == u')' || c == u'」' || c == u'】') && depth > 0) --depth;
    if (c != u'。' || depth > 0) continue;
    std::size_t next = i + 1;
    while (next < end && IsBlank(text[next])) ++next;
    if (next >= end || !IsLineBreak(text[next])) continue;
    while (next < end && (IsBlank(text[next]) || IsLineBreak(text[next]))) ++next;
    static constexpr TextView kOpeningMarks = u"【（(［[";
    if (next >= end || kOpeningMarks.find(text[next]) != TextView::npos) return {0, 0};
    std::size_t line_end = next;
    while (line_end < end && !IsLineBreak(text[line_end])) ++line_end;
    return {next, line_end};
  }
  return {0, 0};
}

}  // namespace

void CheckClaimLines(TextView text, const FullReading& reading, std::vector<Finding>& findings) {
  std::size_t bad = 0;  // the next bad header, in text order with the claims
  const auto add_bad_headers_before = [&](std::size_t pos) {
    for (; bad < reading.bad_headers.size() && reading.bad_headers[bad].begin < pos; ++bad) {
      const BadHeader& header = reading.bad_headers[bad];
      findings.push_back(MakeFinding(
          "claim-line", 0, Severity::kError,
          MessageText()
              .Add(u"見出し")
              .Quote(text, header.begin, header.end)
              .Add(u"には請求項の番号が一つだけ書かれていないため、請求項として読めません。見出しには【請求項１】のように番号を一つだけ書いてください")
              .Add(kLineRule)
              .Add(u"。")
              .Take(),
          header.begin, header.end));
    }
  };
  for (const Claim& claim : reading.claims) {
    add_bad_headers_before(claim.header_begin);
    if (!StartsItsLine(text, claim.header_begin)) {
      findings.push_back(MakeFinding(
          "claim-line", claim.number, Severity::kError,
          MessageText()
              .Claim(claim.number)
              .Add(u"の見出し")
              .Quote(text, claim.header_begin, claim.header_end)
              .Add(u"が行の途中にあります。請求項は、一つずつ新しい行の見出しから書き始めなければなりません")
              .Add(kLineRule)
              .Add(u"。見出しの前で改行してください。")
              .Take(),
          claim.header_begin, claim.header_end));
    }
    if (claim.kind == ClaimKind::kDeleted) continue;
    const auto [begin, end] = BodyWithoutHeader(text, claim);
    if (begin == end) continue;
    findings.push_back(MakeFinding(
        "claim-line", claim.number, Severity::kError,
        MessageText()
            .Claim(claim.number)
            .Add(u"が「。」で終わった後の行")
            .Quote(text, begin, end)
            .Add(u"に、請求項の見出しがありません。請求項ごとに【請求項２】のような番号の見出しを付け、新しい行から書いてください")
            .Add(kLineRule)
            .Add(u"。")
            .Take(),
        begin, end));
  }
  add_bad_headers_before(text.size());
}

namespace {

// Words that point at another claim without its number when 請求項 follows
// them without one (前記請求項に記載の), and words that do so alone.
constexpr std::array<TextView, 12> kPointingWords = {
    u"前記各", u"上記各", u"前記いずれかの", u"上記いずれかの", u"前記", u"上記",
    u"当該",   u"該",     u"先の",           u"前の",           u"前述の", u"上述の"};
constexpr std::array<TextView, 5> kPreviousClaimWords = {u"前項記載", u"前項に記載", u"前項の",
                                                         u"前各項", u"上記各項"};

bool EndsWithAt(TextView text, std::size_t begin, std::size_t pos, TextView word) {
  return pos >= begin + word.size() && text.substr(pos - word.size(), word.size()) == word;
}

bool NumberFollows(TextView text, std::size_t pos, std::size_t end) {
  while (pos < end && (IsBlank(text[pos]) || IsLineBreak(text[pos]))) ++pos;
  if (pos >= end) return false;
  const char16_t c = text[pos];
  static constexpr TextView kKanjiDigits = u"一二三四五六七八九十";
  return c == u'第' || DigitValue(c) >= 0 || kKanjiDigits.find(c) != TextView::npos;
}

Finding CitationWordFinding(TextView text, const Claim& claim, std::size_t begin, std::size_t end) {
  return MakeFinding("citation-by-number", claim.number, Severity::kError,
                     MessageText()
                         .Claim(claim.number)
                         .Add(u"の")
                         .Quote(text, begin, end)
                         .Add(u"は、引用する請求項を番号で示していません。他の請求項を引用するときは、その番号で示さなければならず、"
                              u"このままでは拒絶の理由になります（特許法施行規則第２４条の３第３号）。"
                              u"「請求項１に記載の」のように、引用する請求項の番号を書いてください。")
                         .Take(),
                     begin, end);
}

}  // namespace

void CheckCitationWords(TextView text, const FullReading& reading, std::vector<Finding>& findings) {
  for (const Claim& claim : reading.claims) {
    if (claim.kind == ClaimKind::kDeleted) continue;
    const std::size_t begin = claim.body_begin;
    const std::size_t end = claim.body_end;
    const TextView body = text.substr(0, end);
    // Every word looked for holds 項, far rarer than 前 or 上: each 請求項
    // with a pointing word and no number, and each word for the previous
    // claim, in text order.
    for (std::size_t at = body.find(u'項', begin); at != TextView::npos; at = body.find(u'項', at + 1)) {
      if (at >= begin + 2 && EndsWithAt(text, begin, at + 1, kClaimWord)) {
        const std::size_t pos = at + 1 - kClaimWord.size();
        const std::size_t word_end = at + 1;
        if (NumberFollows(text, word_end, end)) continue;
        for (const TextView word : kPointingWords) {
          if (!EndsWithAt(text, begin, pos, word)) continue;
          const std::size_t from = pos - word.size();
          if (from > begin && IsKanji(text[from - 1]) && word.size() <= 2) break;  // 事前記 …
          findings.push_back(CitationWordFinding(text, claim, from, word_end));
          break;
        }
        continue;
      }
      for (const TextView word : kPreviousClaimWords) {
        const std::size_t offset = word.find(u'項');
        if (at < begin + offset) continue;
        const std::size_t pos = at - offset;
        if (text.substr(pos, std::min(word.size(), end - pos)) != word) continue;
        if (pos > begin && IsKanji(text[pos - 1])) break;  // 事前項目
        findings.push_back(CitationWordFinding(text, claim, pos, pos + word.size()));
        break;
      }
    }
  }
}

namespace {

// The words that name a category of invention however the subject goes on
// before them: 駆動装置 and 制御装置 are both 装置.
constexpr std::array<TextView, 14> kCategoryWords = {
    u"装置", u"方法", u"組成物", u"プログラム", u"システム", u"機器", u"媒体",
    u"回路", u"素子", u"部材",   u"材料",       u"化合物",   u"構造体", u"製品"};

// The term that ends a claim (…を備える駆動装置。): its span in the text,
// empty when the claim does not end in one.
struct Subject {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool empty() const { return begin == end; }
};

// Where the claim's sentence ends: its first 。 outside brackets, else the
// end of the body. A claim is one sentence; what follows it defines its
// terms, in brackets (（式中、…。）) or not (…核酸分子。（ａ）配列番号…の
// ヌクレオチド配列。), and does not name the claim's subject.
std::size_t SentenceEnd(TextView text, const Claim& claim) {
  // Only the full stop and the brackets matter: the body is searched for
  // them alone. Most claims open no bracket before their first full stop,
  // which is then the end.
  static constexpr TextView kOpenings = u"（(「【";
  static constexpr TextView kMarks = u"。（(「【）)」】";
  const TextView body = text.substr(0, claim.body_end);
  const std::size_t first_stop = body.find(u'。', claim.body_begin);
  if (first_stop != TextView::npos &&
      body.substr(0, first_stop).find_first_of(kOpenings, claim.body_begin) == TextView::npos) {
    return first_stop;
  }
  int depth = 0;
  for (std::size_t i = body.find_first_of(kMarks, claim.body_begin); i != TextView::npos;
       i = body.find_first_of(kMarks, i + 1)) {
    const char16_t c = text[i];
    if (c == u'。') {
      if (depth == 0) return i;
    } else if (c == u'（' || c == u'(' || c == u'「' || c == u'【') {
      ++depth;
    } else if (depth > 0) {
      --depth;
    }
  }
  return claim.body_end;
}

Subject SubjectOf(TextView text, const Claim& claim) {
  std::size_t end = SentenceEnd(text, claim);
  while (end > claim.body_begin && (IsBlank(text[end - 1]) || IsLineBreak(text[end - 1]))) --end;
  std::size_t begin = end;
  while (begin > claim.body_begin && TermCharAt(text, begin - 1)) --begin;
  return {begin, end};
}

// A subject as compared, its last kMaxSubject characters: the long vowel
// mark after katakana and the width of letters and digits make no
// difference.
constexpr std::size_t kMaxSubject = 48;
struct NormalSubject {
  std::array<char16_t, kMaxSubject> units{};
  std::size_t size = 0;
  TextView view() const { return TextView(units.data(), size); }
};

NormalSubject Normalise(TextView subject) {
  NormalSubject normal;
  for (std::size_t i = subject.size() - std::min(subject.size(), kMaxSubject); i < subject.size(); ++i) {
    char16_t c = subject[i];
    if (c >= u'\uFF10' && c <= u'\uFF5A') c = static_cast<char16_t>(c - 0xFEE0);
    if (c == u'ー' && normal.size > 0 && IsKatakana(normal.units[normal.size - 1])) continue;
    normal.units[normal.size++] = c;
  }
  return normal;
}

bool SameCategory(TextView a, TextView b) {
  if (a.ends_with(b) || b.ends_with(a)) return true;  // as written, mostly
  const NormalSubject normal_a = Normalise(a);
  const NormalSubject normal_b = Normalise(b);
  const TextView x = normal_a.view();
  const TextView y = normal_b.view();
  if (x.ends_with(y) || y.ends_with(x)) return true;
  return std::any_of(kCategoryWords.begin(), kCategoryWords.end(),
                     [&](TextView word) { return x.ends_with(word) && y.ends_with(word); });
}

}  // namespace

std::vector<bool> CheckCategories(TextView text, const FullReading& reading, const ClaimGraph& graph,
                                  std::vector<Finding>& findings) {
  const std::vector<Claim>& claims = reading.claims;
  std::vector<bool> changes(claims.size(), false);
  std::vector<Subject> subjects(claims.size());
  for (std::size_t c = 0; c < claims.size(); ++c) {
    if (claims[c].kind != ClaimKind::kDeleted) subjects[c] = SubjectOf(text, claims[c]);
  }
  for (std::size_t c = 0; c < claims.size(); ++c) {
    const Claim& claim = claims[c];
    const Subject& subject = subjects[c];
    if (claim.kind != ClaimKind::kDependent || subject.empty()) continue;
    const TextView name = text.substr(subject.begin, subject.end - subject.begin);
    std::size_t differing = ClaimsByNumber::kNone;
    bool any = false;
    for (const Citation& citation : claim.cites) {
      const std::size_t cited = graph.first_by_number.Find(citation.claim);
      if (citation.claim >= claim.number || cited == ClaimsByNumber::kNone || subjects[cited].empty()) {
        continue;
      }
      any = true;
      const Subject& other = subjects[cited];
      if (SameCategory(name, text.substr(other.begin, other.end - other.begin))) {
        differing = ClaimsByNumber::kNone;
        break;
      }
      if (differing == ClaimsByNumber::kNone) differing = cited;
    }
    if (!any || differing == ClaimsByNumber::kNone) continue;
    changes[c] = true;
    const Claim& other = claims[differing];
    findings.push_back(MakeFinding(
        "category-change", claim.number, Severity::kNote,
        MessageText()
            .Claim(claim.number)
            .Add(u"の")
            .Quote(text, subject.begin, subject.end)
            .Add(u"は、引用する")
            .Claim(other.number)
            .Add(u"の")
            .Quote(text, subjects[differing].begin, subjects[differing].end)
            .Add(u"と発明の対象が異なるため、引用する形式で書かれた独立請求項（引用形式の独立）として扱われます。"
                 u"請求項の数や発明の単一性を見るときは独立請求項として数え、意図した対象か確かめてください。"
                 u"従属請求項のつもりであれば、末尾を")
            .Quote(text, subjects[differing].begin, subjects[differing].end)
            .Add(u"にしてください。")
            .Take(),
        subject.begin, subject.end));
  }
  return changes;
}

void CheckUnreadableCharacters(TextView text, const FullReading& reading, std::vector<Finding>& findings) {
  constexpr char16_t kReplacement = u'\uFFFD';
  constexpr std::size_t kBeside = 6;  // characters quoted on either side
  for (const Claim& claim : reading.claims) {
    // Each claim's own body is searched, never the text after it.
    const TextView body = text.substr(0, claim.body_end);
    for (std::size_t at = body.find(kReplacement, claim.body_begin); at != TextView::npos;
         at = body.find(kReplacement, at)) {
      std::size_t end = at;
      while (end < claim.body_end && text[end] == kReplacement) ++end;
      const std::size_t begin = std::max(claim.body_begin, at >= kBeside ? at - kBeside : 0);
      const std::size_t quote_end = std::min(claim.body_end, end + kBeside);
      findings.push_back(MakeFinding(
          "unreadable-character", claim.number, Severity::kWarning,
          MessageText()
              .Claim(claim.number)
              .Add(u"の")
              .Quote(text, begin, quote_end)
              .Add(u"に、読めなかった文字（U+FFFD）があります。文書の NUL 文字（&#0;）や読めないバイトの跡で、"
                   u"そこにあった語や引用が抜けていることがあります。元の文書で確かめ、正しい文字に直してください。")
              .Take(),
          at, end));
      at = end;
    }
  }
}

}  // namespace zelkit
