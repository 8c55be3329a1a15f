#include "full/foreign_words.h"

#include <array>
#include <cstddef>

namespace zelkit {

namespace {

constexpr std::array<TextView, 2> kEnClaimWords = {u"claims", u"claim"};
constexpr std::array<TextView, 2> kEnOrWords = {u"and/or", u"or"};
constexpr std::array<TextView, 1> kEnAndWords = {u"and"};
constexpr std::array<TextView, 1> kEnCommas = {u","};
constexpr std::array<TextView, 7> kEnRangeMarks = {u"-", u"\u2013", u"\u2014", u"~", u"to", u"through", u"thru"};
constexpr std::array<TextView, 10> kEnDeleted = {u"(canceled)", u"(cancelled)", u"[canceled]", u"[cancelled]",
                                                 u"(deleted)",  u"[deleted]",   u"canceled",   u"cancelled",
                                                 u"deleted",    u"(withdrawn and canceled)"};
constexpr std::array<TextView, 2> kEnEndLines = {u"abstract", u"description"};

constexpr std::array<TextView, 1> kZhClaimWords = {u"权利要求"};
constexpr std::array<TextView, 2> kZhOrWords = {u"或者", u"或"};
constexpr std::array<TextView, 4> kZhAndWords = {u"以及", u"和", u"及", u"与"};
constexpr std::array<TextView, 3> kCjkCommas = {u"、", u"，", u","};
constexpr std::array<TextView, 8> kZhRangeMarks = {u"-", u"－", u"\u2014", u"\u2013", u"~", u"～", u"至", u"到"};
constexpr std::array<TextView, 7> kZhEither = {u"中的任", u"中任", u"任一", u"任意", u"之一", u"中之一", u"中的一"};
constexpr std::array<TextView, 4> kZhDeleted = {u"删除", u"（删除）", u"(删除)", u"[删除]"};
constexpr std::array<TextView, 2> kZhEndLines = {u"说明书摘要", u"说明书"};
// 专利申请的权利要求1, 对比文件1的权利要求2: another document's claims.
constexpr std::array<TextView, 7> kZhOtherDocument = {u"号", u"公报", u"说明书", u"专利", u"申请", u"文件", u"文献"};
// 前述权利要求中任一项, 上述任一项权利要求: every claim before this one.
constexpr std::array<TextView, 4> kZhPreceding = {u"前述", u"上述", u"前面", u"以上"};

constexpr std::array<TextView, 1> kKoClaimWords = {u"청구항"};
constexpr std::array<TextView, 3> kKoOrWords = {u"또는", u"혹은", u"이나"};
constexpr std::array<TextView, 3> kKoAndWords = {u"및", u"와", u"과"};
constexpr std::array<TextView, 5> kKoRangeMarks = {u"내지", u"부터", u"~", u"～", u"-"};
// Matched with blanks anywhere or nowhere: 중 어느, 중어느, 중에서 선택된.
constexpr std::array<TextView, 10> kKoEither = {u"중 어느",     u"중 하나",     u"중 택일",   u"중 선택",
                                                u"중에서 선택", u"중에서 어느", u"중에서 택일", u"중의 어느",
                                                u"가운데 어느", u"의 어느"};
constexpr std::array<TextView, 4> kKoDeleted = {u"삭제", u"（삭제）", u"(삭제)", u"[삭제]"};
constexpr std::array<TextView, 2> kKoEndLines = {u"요약서", u"발명의 설명"};
constexpr std::array<TextView, 5> kKoOtherDocument = {u"호", u"공보", u"명세서", u"출원", u"특허"};

}  // namespace

const LanguageWords& WordsOf(ClaimLanguage language) {
  static const LanguageWords english{true, kEnClaimWords, kEnOrWords, kEnAndWords, kEnCommas, kEnRangeMarks,
                                     u"", u"", u"", {}, kEnDeleted, kEnEndLines, {}, u"", {}};
  static const LanguageWords chinese{false, kZhClaimWords, kZhOrWords, kZhAndWords, kCjkCommas, kZhRangeMarks,
                                     u"", u"第", u"项", kZhEither, kZhDeleted, kZhEndLines, kZhOtherDocument,
                                     u"的", kZhPreceding};
  static const LanguageWords korean{false, kKoClaimWords, kKoOrWords, kKoAndWords, kCjkCommas, kKoRangeMarks,
                                    u"까지", u"제", u"항", kKoEither, kKoDeleted, kKoEndLines, kKoOtherDocument,
                                    u"의", {}};
  if (language == ClaimLanguage::kChinese) return chinese;
  if (language == ClaimLanguage::kKorean) return korean;
  return english;
}

std::size_t WordAt(TextView text, std::size_t pos, std::size_t end, TextView word, bool english) {
  if (word.empty() || pos + word.size() > end) return 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if ((english ? Lower(text[pos + i]) : text[pos + i]) != word[i]) return 0;
  }
  if (english && IsLetter(word.back()) && pos + word.size() < text.size() && IsLetter(text[pos + word.size()])) {
    return 0;
  }
  return word.size();
}

std::size_t LooseWordAt(TextView text, std::size_t pos, std::size_t end, TextView word) {
  const std::size_t begin = pos;
  for (const char16_t c : word) {
    if (IsBlank(c)) continue;
    if (pos > begin) pos = SkipWhile(text, pos, end, IsBlank);
    if (pos >= end || text[pos] != c) return 0;
    ++pos;
  }
  return pos - begin;
}

std::size_t AnyLooseWordAt(TextView text, std::size_t pos, std::size_t end, std::span<const TextView> words) {
  for (const TextView word : words) {
    if (const std::size_t length = LooseWordAt(text, pos, end, word); length > 0) return length;
  }
  return 0;
}

std::size_t AnyWordAt(TextView text, std::size_t pos, std::size_t end, std::span<const TextView> words,
                      bool english) {
  for (const TextView word : words) {
    if (const std::size_t length = WordAt(text, pos, end, word, english); length > 0) return length;
  }
  return 0;
}

}  // namespace zelkit
