#include "full/foreign_reading.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "full/foreign_claims.h"
#include "full/foreign_words.h"

namespace zelkit {

namespace {

constexpr std::size_t kNone = TextView::npos;
constexpr std::size_t kLongestNumber = 9;  // as ReadClaimNumber reads

// The English word that ends at pos (letters only), lowercased, and where it
// begins; "" when a letter does not end there. A line break between words is
// a blank: publications wrap a claim's lines anywhere, "any of the foregoing"
// at the end of one and "claims" at the start of the next.
TextView WordBefore(TextView text, std::size_t from, std::size_t pos, std::size_t& begin, std::u16string& scratch) {
  std::size_t stop = pos;
  while (stop > from && IsSpace(text[stop - 1])) --stop;
  begin = stop;
  while (begin > from && IsLetter(text[begin - 1])) --begin;
  scratch.clear();
  for (std::size_t i = begin; i < stop; ++i) scratch += Lower(text[i]);
  return scratch;
}

// A reference as parsed: its numbers and ranges, and what joins them.
struct ParsedList {
  struct Item {
    int first = 0;
    int last = 0;
  };
  std::vector<Item> items;
  std::size_t end = 0;    // behind the last number
  std::size_t after = 0;  // behind a 까지 that closes a range
  bool has_or = false;
  bool has_range = false;
  std::size_t too_long_end = kNone;  // the first number, too long to be a claim's
};

// 항 or 项 behind a number at pos, blanks before it allowed (제 1 항); its
// end, or kNone. Korean words that begin with 항 are no claim: 제1 항체 (the
// first antibody), 제2 항목 (the second item), 항원, 항균, 항공기.
std::size_t OrdinalAfterEnd(TextView text, std::size_t pos, std::size_t end, const LanguageWords& words) {
  if (words.ordinal_after.empty()) return kNone;
  pos = SkipWhile(text, pos, end, IsBlank);
  if (!StartsWithAt(text, pos, words.ordinal_after)) return kNone;
  pos += words.ordinal_after.size();
  constexpr TextView kKoreanWordsGoingOn = u"체목원균공산암생염";
  if (words.ordinal_after == u"항" && pos < end && kKoreanWordsGoingOn.find(text[pos]) != TextView::npos) {
    return kNone;
  }
  return pos;
}

// One number of a list at pos: the word for claim (when with_word), 第 or 제
// in front and 项 or 항 behind allowed. The position behind it, or kNone.
std::size_t ReadItem(TextView text, std::size_t pos, std::size_t end, const LanguageWords& words, bool with_word,
                     int& value, std::size_t* too_long_end = nullptr) {
  pos = SkipWhile(text, pos, end, IsSpace);
  if (with_word) {
    if (const std::size_t word = AnyWordAt(text, pos, end, words.claim_words, words.english); word > 0) {
      pos = SkipWhile(text, pos + word, end, IsSpace);
    }
  }
  if (!words.ordinal_before.empty() && StartsWithAt(text, pos, words.ordinal_before)) {
    pos = SkipWhile(text, pos + words.ordinal_before.size(), end, IsBlank);
  }
  std::size_t stop = ReadClaimNumber(text, pos, end, value);
  if (stop == kNone) {
    const std::size_t digits = SkipWhile(text, pos, end, [](char16_t c) { return DigitValue(c) >= 0; });
    if (too_long_end != nullptr && digits - pos > kLongestNumber) *too_long_end = digits;
    return kNone;
  }
  if (const std::size_t after = OrdinalAfterEnd(text, stop, end, words); after != kNone) stop = after;
  return stop;
}

// Commas and the words for "or" and "and" between two numbers; pos when
// there are none.
std::size_t SkipSeparators(TextView text, std::size_t pos, std::size_t end, const LanguageWords& words,
                           bool& or_word) {
  while (true) {
    const std::size_t at = SkipWhile(text, pos, end, IsSpace);
    std::size_t length = AnyWordAt(text, at, end, words.commas, false);
    if (length == 0) {
      length = AnyWordAt(text, at, end, words.or_words, words.english);
      if (length > 0) or_word = true;
    }
    if (length == 0) length = AnyWordAt(text, at, end, words.and_words, words.english);
    if (length == 0) return pos;
    pos = at + length;
  }
}

void ParseList(TextView text, std::size_t pos, std::size_t end, const LanguageWords& words, ParsedList& list) {
  list.items.clear();
  list.end = list.after = 0;
  list.has_or = list.has_range = false;
  list.too_long_end = kNone;
  int value = 0;
  std::size_t stop = ReadItem(text, pos, end, words, false, value, &list.too_long_end);
  if (stop == kNone) return;
  list.items.push_back({value, value});
  list.end = list.after = stop;
  bool last_is_range = false;
  while (true) {
    const std::size_t at = SkipWhile(text, list.end, end, IsSpace);
    const std::size_t mark = last_is_range ? 0 : AnyWordAt(text, at, end, words.range_marks, words.english);
    if (mark > 0) {
      stop = ReadItem(text, at + mark, end, words, true, value);
      if (stop == kNone) break;
      list.items.back().last = value;
      list.has_range = last_is_range = true;
      list.end = list.after = stop;
      if (!words.range_close.empty()) {
        const std::size_t close = SkipWhile(text, stop, end, IsBlank);
        if (StartsWithAt(text, close, words.range_close)) list.after = close + words.range_close.size();
      }
      continue;
    }
    bool or_word = false;
    const std::size_t next = SkipSeparators(text, list.end, end, words, or_word);
    if (next == list.end) break;
    stop = ReadItem(text, next, end, words, true, value);
    if (stop == kNone) break;
    list.items.push_back({value, value});
    list.has_or = list.has_or || or_word;
    last_is_range = false;
    list.end = list.after = stop;
  }
}

// Whether an English reference is introduced as one of a choice: "any of
// claims", "any one of claims", "one of claims", "either claim".
bool EnglishChoiceBefore(TextView text, std::size_t from, std::size_t pos) {
  std::u16string scratch;
  std::size_t begin = pos;
  for (int words = 0; words < 4; ++words) {
    const TextView word = WordBefore(text, from, begin, begin, scratch);
    if (word == u"any" || word == u"either" || word == u"one") return true;
    // "one or more of claims", "at least one of claims"
    if (word != u"of" && word != u"the" && word != u"more" && word != u"or") return false;
  }
  return false;
}

// "any preceding claim", "one of the preceding claims", "the foregoing
// claims", "the preceding claim": where the phrase begins, or kNone; choice
// tells that it names a choice ("any", "one", "either").
std::size_t EnglishPrecedingBegin(TextView text, std::size_t from, std::size_t pos, bool& choice) {
  std::u16string scratch;
  std::size_t begin = pos;
  const TextView before = WordBefore(text, from, begin, begin, scratch);
  if (before != u"preceding" && before != u"previous" && before != u"foregoing" && before != u"above" &&
      before != u"prior" && before != u"aforementioned" && before != u"aforesaid") {
    return kNone;
  }
  choice = false;
  std::size_t phrase = begin;
  // "any one of the", "one or more of the", "at least one of the"
  for (int words = 0; words < 6; ++words) {
    std::size_t at = begin;
    const TextView word = WordBefore(text, from, at, at, scratch);
    const bool chooses = word == u"any" || word == u"either" || word == u"one";
    if (!chooses && word != u"the" && word != u"of" && word != u"or" && word != u"more" && word != u"least" &&
        word != u"at") {
      break;
    }
    choice = choice || chooses;
    begin = at;
    if (word != u"of" && word != u"or" && word != u"more") phrase = at;
  }
  return phrase;
}

// Whether the text behind an English reference names another document:
// "claim 1 of U.S. Patent No. …", "claims 1-5 of the parent application",
// "claim 3 in WO 2020/123456". Only the first words after "of" or "in"
// decide: "of claim 1 in which the application …" is this claim's own.
bool EnglishOtherDocumentAfter(TextView text, std::size_t pos, std::size_t end) {
  pos = SkipWhile(text, pos, end, IsSpace);
  const std::size_t joint = std::max(WordAt(text, pos, end, u"of", true), WordAt(text, pos, end, u"in", true));
  if (joint == 0) return false;
  constexpr std::array<TextView, 20> kDocumentWords = {
      u"u.s.", u"us", u"european", u"japanese", u"chinese", u"korean", u"international", u"pct", u"parent",
      u"earlier", u"prior", u"related", u"co-pending", u"copending", u"patent", u"pat.", u"application",
      u"publication", u"wo", u"ep"};
  pos += joint;
  for (int words = 0; words < 2; ++words) {
    pos = SkipWhile(text, pos, end, IsSpace);
    std::size_t stop = pos;
    while (stop < end && !IsSpace(text[stop]) && text[stop] != u',' && text[stop] != u';') ++stop;
    std::u16string word;
    for (std::size_t i = pos; i < stop; ++i) word += Lower(text[i]);
    if (std::find(kDocumentWords.begin(), kDocumentWords.end(), TextView(word)) != kDocumentWords.end()) return true;
    if (word != u"the" && word != u"said") return false;
    pos = stop;
  }
  return false;
}

// Whether a Chinese or Korean reference at pos follows another document's
// name (…号的权利要求1, …호의 청구항 1), or, Korean, an article of a law
// (제42조 제4항).
bool CjkOtherDocumentBefore(TextView text, std::size_t from, std::size_t pos, const LanguageWords& words) {
  while (pos > from && IsBlank(text[pos - 1])) --pos;
  if (words.ordinal_after == u"항" && pos > from && text[pos - 1] == u'조') return true;
  if (pos >= from + words.possessive.size() && text.substr(pos - words.possessive.size(), words.possessive.size()) == words.possessive) {
    pos -= words.possessive.size();
  } else if (pos > from && text[pos - 1] == u'中') {
    --pos;
  } else {
    return false;
  }
  while (pos > from && (IsBlank(text[pos - 1]) || text[pos - 1] == u')' || text[pos - 1] == u'）')) --pos;
  // The document's number behind its name: 专利CN1234567A的, 对比文件1的,
  // 출원 10-2018-0014945의.
  const auto numbering = [](char16_t c) {
    return DigitValue(c) >= 0 || IsLetter(c) || c == u'-' || c == u'/' || c == u'.' || IsBlank(c);
  };
  std::size_t name = pos;
  bool digit = false;
  for (; name > from && numbering(text[name - 1]); --name) digit = digit || DigitValue(text[name - 1]) >= 0;
  if (digit) pos = name;
  while (pos > from && IsBlank(text[pos - 1])) --pos;
  for (const TextView name_end : words.other_document_ends) {
    if (pos >= from + name_end.size() && text.substr(pos - name_end.size(), name_end.size()) == name_end) return true;
  }
  return false;
}

// Whether the text between two references joins them with the word for
// "or" within one sentence: "the method of claim 1 or the device of claim 2",
// 权利要求1所述的A或权利要求2所述的A, 제1항의 A 또는 제2항의 A.
bool JoinedByOr(TextView text, std::size_t from, std::size_t to, const LanguageWords& words) {
  for (std::size_t i = from; i < to; ++i) {
    const char16_t c = text[i];
    if (c == u'。' || c == u';' || c == u'；' || (c == u'.' && i + 1 < to && IsSpace(text[i + 1]))) return false;
  }
  if (words.english) {
    std::size_t at = SkipWhile(text, from, to, [](char16_t c) { return IsSpace(c) || c == u','; });
    return AnyWordAt(text, at, to, words.or_words, true) > 0;
  }
  while (to > from && (IsSpace(text[to - 1]) || text[to - 1] == u',' || text[to - 1] == u'，')) --to;
  for (const TextView word : words.or_words) {
    if (to >= from + word.size() && text.substr(to - word.size(), word.size()) == word) return true;
  }
  return false;
}

class ForeignReader {
 public:
  ForeignReader(TextView text, const LanguageWords& words, const AnalysisLimits& limits, FullReading& reading)
      : text_(text), words_(words), limits_(limits), reading_(reading) {
    deleted_.assign(static_cast<std::size_t>(std::max(reading.highest_number, 0)) + 1, false);
    for (const Claim& claim : reading.claims) {
      if (claim.kind == ClaimKind::kDeleted && claim.number > 0) deleted_[static_cast<std::size_t>(claim.number)] = true;
    }
  }

  void ReadClaim(std::size_t index) {
    const Claim& claim = reading_.claims[index];
    const std::size_t begin = claim.body_begin;
    const std::size_t end = claim.body_end;
    previous_ = kNone;
    for (std::size_t pos = begin; pos < end && !reading_.citations_cut;) {
      const std::size_t found = NextIntroduction(pos, end);
      if (found == kNone) break;
      pos = ReadReference(index, found, end);
    }
    Claim& done = reading_.claims[index];
    if (done.kind != ClaimKind::kDeleted && !done.cites.empty()) done.kind = ClaimKind::kDependent;
  }

 private:
  // The next place a reference may begin: the word for claim, or, Korean,
  // 제 and a digit at the start of a word.
  std::size_t NextIntroduction(std::size_t pos, std::size_t end) const {
    for (; pos < end; ++pos) {
      const char16_t c = text_[pos];
      if (words_.english) {
        if ((c == u'c' || c == u'C') && (pos == 0 || !IsLetter(text_[pos - 1])) &&
            AnyWordAt(text_, pos, end, words_.claim_words, true) > 0) {
          return pos;
        }
      } else if (c == words_.claim_words[0][0] && StartsWithAt(text_, pos, words_.claim_words[0])) {
        return pos;
      } else if (words_.ordinal_after == u"항" && IsKoreanStart(pos) && IsKoreanClaimNumber(pos, end)) {
        return pos;
      }
    }
    return kNone;
  }

  // Where a Korean reference may begin: 제 at the start of a word, or a
  // number that no digit, letter or Hangul runs into (1항에 있어서).
  bool IsKoreanStart(std::size_t pos) const {
    const char16_t c = text_[pos];
    if (c != u'제' && DigitValue(c) < 0) return false;
    if (pos == 0) return true;
    const char16_t before = text_[pos - 1];
    return !IsHangul(before) && DigitValue(before) < 0 && !IsLetter(before) && before != u'.' && before != u'-' &&
           before != u'/';
  }

  // 제 (or nothing), a number and 항: 제3항, 제 3 항, 3항; or a range whose
  // end has 항, 제1 내지 제3항, 제1 내지 3항. Not 제1234567호, a document,
  // nor 제42조, an article, nor 제1 돌출부, the first of several things.
  bool IsKoreanClaimNumber(std::size_t pos, std::size_t end) const {
    const auto digit = [](char16_t d) { return DigitValue(d) >= 0; };
    std::size_t digits = text_[pos] == u'제' ? SkipWhile(text_, pos + 1, end, IsBlank) : pos;
    std::size_t stop = SkipWhile(text_, digits, end, digit);
    if (stop == digits) return false;
    if (OrdinalAfterEnd(text_, stop, end, words_) != kNone) return true;
    std::size_t at = SkipWhile(text_, stop, end, IsBlank);
    const std::size_t mark = AnyWordAt(text_, at, end, words_.range_marks, false);
    if (mark == 0) return false;
    at = SkipWhile(text_, at + mark, end, IsBlank);
    if (StartsWithAt(text_, at, words_.ordinal_before)) at = SkipWhile(text_, at + 1, end, IsBlank);
    digits = at;
    stop = SkipWhile(text_, digits, end, digit);
    return stop > digits && OrdinalAfterEnd(text_, stop, end, words_) != kNone;
  }

  // Behind the word for claim at pos: a number the reading could not take,
  // (1), ①, 一, or a number cut short; the end of what to quote, or kNone.
  std::size_t NumberLikeEnd(std::size_t pos, std::size_t end) const {
    pos = SkipWhile(text_, pos, end, IsSpace);
    if (!words_.ordinal_before.empty() && StartsWithAt(text_, pos, words_.ordinal_before)) {
      pos = SkipWhile(text_, pos + words_.ordinal_before.size(), end, IsBlank);
    }
    constexpr TextView kOpens = u"(（[［#＃";
    constexpr TextView kCjkNumerals = u"〇一二三四五六七八九十百";
    const auto numeral = [&](char16_t c) {
      return DigitValue(c) >= 0 || (c >= u'①' && c <= u'⒛') ||
             (!words_.english && kCjkNumerals.find(c) != TextView::npos);
    };
    std::size_t at = pos < end && kOpens.find(text_[pos]) != TextView::npos ? pos + 1 : pos;
    at = SkipWhile(text_, at, end, IsBlank);
    const std::size_t stop = SkipWhile(text_, at, end, numeral);
    if (stop == at) return kNone;
    return stop < end && at > pos && (text_[stop] == u')' || text_[stop] == u'）' || text_[stop] == u']' ||
                                      text_[stop] == u'］')
               ? stop + 1
               : stop;
  }

  // The reference introduced at found; the position to go on from.
  std::size_t ReadReference(std::size_t index, std::size_t found, std::size_t end) {
    const std::size_t body_begin = reading_.claims[index].body_begin;
    const std::size_t word = AnyWordAt(text_, found, end, words_.claim_words, words_.english);
    ParseList(text_, found + word, end, words_, list_);
    if (list_.items.empty()) {
      if (list_.too_long_end != kNone) {
        reading_.unread.push_back({index, found, list_.too_long_end});
        return list_.too_long_end;
      }
      const bool preceding = words_.english ? ReadEnglishPreceding(index, found, found + word)
                                            : ReadCjkPreceding(index, found, found + word);
      if (!preceding) {
        // The word for claim and a number, not read: said so, never drawn
        // as if the claim cited nothing.
        if (const std::size_t number_end = NumberLikeEnd(found + word, end); number_end != kNone) {
          reading_.unread.push_back({index, found, number_end});
          return number_end;
        }
      }
      return found + std::max<std::size_t>(word, 1);
    }
    const bool other = words_.english ? EnglishOtherDocumentAfter(text_, list_.end, end)
                                      : CjkOtherDocumentBefore(text_, body_begin, found, words_);
    if (other) {
      previous_ = kNone;
      return list_.end;
    }
    ReferencePhrase phrase;
    phrase.begin = found;
    phrase.end = list_.end;
    phrase.has_range = list_.has_range;
    const std::size_t after = SkipWhile(text_, list_.after, end, IsSpace);
    phrase.alternative = list_.has_or ||
                         (words_.english ? EnglishChoiceBefore(text_, body_begin, found)
                                         : AnyLooseWordAt(text_, after, end, words_.either_after) > 0);
    for (const ParsedList::Item& item : list_.items) {
      AddPhraseItem(index, phrase, item.first, item.last);
    }
    return list_.end;
  }

  // "any preceding claim" and its kin: every claim before this one that is
  // not deleted, in the alternative; "the preceding claim" alone: the one
  // just before. Whether there was such a phrase.
  bool ReadEnglishPreceding(std::size_t index, std::size_t found, std::size_t word_end) {
    bool choice = false;
    const std::size_t begin = EnglishPrecedingBegin(text_, reading_.claims[index].body_begin, found, choice);
    if (begin == kNone) return false;
    const bool plural = word_end - found == words_.claim_words[0].size();
    if (choice || plural) {
      CitePreceding(index, begin, word_end);
      return true;
    }
    const int number = reading_.claims[index].number;
    int just_before = number - 1;
    while (just_before > 0 && deleted_[static_cast<std::size_t>(just_before)]) --just_before;
    ReferencePhrase phrase;
    phrase.begin = begin;
    phrase.end = word_end;
    // Nothing precedes the first claim: it cites itself, which the checks name.
    const int cited = just_before > 0 ? just_before : number;
    AddPhraseItem(index, phrase, cited, cited);
    return true;
  }

  // 根据前述权利要求中任一项, 根据前述任一项权利要求, 如上述权利要求任一项:
  // every claim before this one, in the alternative. Whether there was such
  // a phrase: 前述 a few characters before the word, and between them
  // nothing but the words of a choice.
  bool ReadCjkPreceding(std::size_t index, std::size_t found, std::size_t word_end) {
    constexpr std::size_t kMostBetween = 5;  // 中任意一项 in 前述中任意一项权利要求
    constexpr TextView kChoiceUnits = u"任意一项中的之个其";
    const std::size_t body_begin = reading_.claims[index].body_begin;
    std::size_t at = found;
    while (at > body_begin && found - at < kMostBetween &&
           (kChoiceUnits.find(text_[at - 1]) != TextView::npos || IsBlank(text_[at - 1]))) {
      --at;
    }
    for (std::size_t tries = 0; tries <= found - at; ++tries) {
      const std::size_t stop = at + tries;
      for (const TextView word : words_.preceding) {
        if (stop >= body_begin + word.size() && text_.substr(stop - word.size(), word.size()) == word) {
          CitePreceding(index, stop - word.size(), word_end);
          return true;
        }
      }
    }
    return false;
  }

  void CitePreceding(std::size_t index, std::size_t begin, std::size_t end) {
    const int number = reading_.claims[index].number;
    ReferencePhrase phrase;
    phrase.begin = begin;
    phrase.end = end;
    phrase.alternative = true;
    phrase.has_range = true;
    if (number <= 1) {
      // Nothing precedes the first claim: it cites itself, which the checks name.
      AddPhraseItem(index, phrase, number, number);
      return;
    }
    for (int first = 1; first < number;) {
      while (first < number && deleted_[static_cast<std::size_t>(first)]) ++first;
      int last = first;
      while (last + 1 < number && !deleted_[static_cast<std::size_t>(last + 1)]) ++last;
      if (first < number) AddPhraseItem(index, phrase, first, last);
      first = last + 1;
    }
  }

  void AddPhraseItem(std::size_t index, ReferencePhrase phrase, int item_first, int item_last) {
    Claim& claim = reading_.claims[index];
    ClaimPhrases& phrases = reading_.phrases;
    const bool new_phrase = phrases.Of(index).empty() || phrases.Of(index).back().begin != phrase.begin;
    if (new_phrase) {
      if (previous_ != kNone && JoinedByOr(text_, phrases.Of(index)[previous_].end, phrase.begin, words_)) {
        phrase.alternative = true;
        phrases.Of(index)[previous_].alternative = true;
        for (std::size_t c = previous_cites_; c < claim.cites.size(); ++c) claim.cites[c].alternative = true;
      }
      previous_ = phrases.Of(index).size();
      previous_cites_ = claim.cites.size();
      phrases.Add(index, phrase);
    }
    if (!WriteOutRange(claim, phrases.Of(index).back(), item_first, item_last, reading_.highest_number,
                       limits_.max_citations, written_)) {
      reading_.citations_cut = true;
    }
  }

  TextView text_;
  const LanguageWords& words_;
  const AnalysisLimits& limits_;
  FullReading& reading_;
  std::uint64_t written_ = 0;
  ParsedList list_;
  std::size_t previous_ = kNone;  // the phrase before, which "or" may join to the next
  std::size_t previous_cites_ = 0;
  std::vector<bool> deleted_;  // by claim number
};

}  // namespace

FullReading ReadForeignClaims(TextView text, ClaimLanguage language, const AnalysisLimits& limits) {
  const LanguageWords& words = WordsOf(language);
  FullReading reading;
  reading.language = language;
  reading.claims = FindForeignClaims(text, words);
  reading.mentions_claims = MentionsClaims(text, words);
  reading.phrases = ClaimPhrases(reading.claims.size());
  for (const Claim& claim : reading.claims) reading.highest_number = std::max(reading.highest_number, claim.number);
  ForeignReader reader(text, words, limits, reading);
  for (std::size_t i = 0; i < reading.claims.size(); ++i) {
    if (reading.claims[i].kind != ClaimKind::kDeleted) reader.ReadClaim(i);
  }
  reading.phrases.ShrinkToFit();
  return reading;
}

FullReading ReadClaimsFully(TextView text, ClaimLanguage language, const AnalysisLimits& limits) {
  if (language == ClaimLanguage::kJapanese) return ReadClaimsFully(text, limits);
  return ReadForeignClaims(text, language, limits);
}

}  // namespace zelkit
