#include "full/foreign_claims.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace zelkit {

namespace {

constexpr std::size_t kNone = TextView::npos;
constexpr std::size_t kMaxHeadingLength = 40;  // 【 to 】 of a heading such as 【발명의 설명】
// Claims cancelled under one header ("2-5. (Canceled)") are a few, never
// thousands: a wider range is no header, so that a line of a few characters
// cannot make millions of claims.
constexpr int kMaxCancelledTogether = 1'000;

struct HeaderLine {
  enum class Kind { kNoHeader, kClaim, kClaimRange, kHeading } kind = Kind::kNoHeader;
  int first = 0;
  int last = 0;
  std::size_t end = 0;  // behind the header
};

// The number (or range of numbers, for claims cancelled together: "2-5.")
// at pos, and the position behind it, or kNone.
std::size_t ReadHeaderNumbers(TextView text, std::size_t pos, std::size_t end, const LanguageWords& words,
                              int& first, int& last) {
  std::size_t stop = ReadClaimNumber(text, pos, end, first);
  if (stop == kNone) return kNone;
  last = first;
  const std::size_t at = SkipWhile(text, stop, end, IsBlank);
  const std::size_t mark = AnyWordAt(text, at, end, words.range_marks, words.english);
  if (mark > 0) {
    const std::size_t next = ReadClaimNumber(text, SkipWhile(text, at + mark, end, IsBlank), end, last);
    if (next != kNone && last > first && last - first < kMaxCancelledTogether) return next;
    last = first;
  }
  return stop;
}

constexpr std::array<char16_t, 3> kOpenMarks = {u'【', u'[', u'［'};
constexpr std::array<char16_t, 3> kCloseMarks = {u'】', u']', u'］'};

HeaderLine ReadHeaderLine(TextView text, std::size_t pos, std::size_t line_end, const LanguageWords& words) {
  HeaderLine header;
  const auto mark = static_cast<std::size_t>(std::find(kOpenMarks.begin(), kOpenMarks.end(), text[pos]) -
                                             kOpenMarks.begin());
  const bool bracketed = mark < kOpenMarks.size();
  std::size_t at = bracketed ? SkipWhile(text, pos + 1, line_end, IsBlank) : pos;
  const std::size_t word = AnyWordAt(text, at, line_end, words.claim_words, words.english);
  // Lowercase "claim" opens a line that a wrapped sentence runs onto.
  const bool claim_word = word > 0 && !(words.english && !bracketed && text[at] == u'c');
  if (claim_word) at = SkipWhile(text, at + word, line_end, IsBlank);
  if (!words.ordinal_before.empty() && StartsWithAt(text, at, words.ordinal_before)) {
    at = SkipWhile(text, at + words.ordinal_before.size(), line_end, IsBlank);
  }
  std::size_t stop = ReadHeaderNumbers(text, at, line_end, words, header.first, header.last);
  if (stop != kNone && !words.ordinal_after.empty() && StartsWithAt(text, stop, words.ordinal_after)) {
    stop += words.ordinal_after.size();
  }
  if (stop != kNone) {
    stop = SkipWhile(text, stop, line_end, IsBlank);
    const char16_t next = stop < line_end ? text[stop] : u'\n';
    bool ends = false;
    if (bracketed) {
      ends = claim_word && next == kCloseMarks[mark];
    } else if (claim_word) {
      // "Claim 5 (Canceled)", "Claim 1 (Original) A pump" as amendments list them.
      ends = next == u'\n' || next == u'\r' || next == u':' || next == u'.' || next == u'：' || next == u'．' ||
             next == u'(';
    } else {
      ends = next == u'.' || next == u'．' || next == u')' || next == u'、';
      // A decimal number is no header: "1.5 mm" on a wrapped line. An
      // English claim may begin right behind its number: "1.A method".
      if (ends && stop + 1 < line_end) {
        const char16_t after = text[stop + 1];
        ends = words.english ? IsBlank(after) || (after >= u'A' && after <= u'Z') || after == u'('
                             : DigitValue(after) < 0;
      }
    }
    if (ends) {
      const bool closes = bracketed || (next != u'\n' && next != u'\r' && next != u'(');
      header.end = closes ? stop + 1 : stop;
      header.kind = header.last > header.first ? HeaderLine::Kind::kClaimRange : HeaderLine::Kind::kClaim;
      return header;
    }
  }
  if (bracketed && mark == 0) {
    for (std::size_t i = pos + 1; i < line_end && i - pos <= kMaxHeadingLength; ++i) {
      if (text[i] == u'】') return {HeaderLine::Kind::kHeading, 0, 0, i + 1};
    }
  }
  // English headings are capitalised; a wrapped line may begin "abstract…".
  const bool may_head = !words.english || (text[pos] >= u'A' && text[pos] <= u'Z');
  for (const TextView heading : words.end_lines) {
    if (may_head && WordAt(text, pos, line_end, heading, words.english) > 0) return {HeaderLine::Kind::kHeading, 0, 0, pos};
  }
  return header;
}

bool IsDeletedBody(TextView body, const LanguageWords& words) {
  while (!body.empty() && (body.back() == u'.' || body.back() == u'。' || IsSpace(body.back()))) {
    body.remove_suffix(1);
  }
  for (const TextView deleted : words.deleted_bodies) {
    if (body.size() == deleted.size() && WordAt(body, 0, body.size(), deleted, words.english) > 0) return true;
  }
  return false;
}

void EndBody(TextView text, Claim& claim, std::size_t end, const LanguageWords& words) {
  std::size_t begin = SkipWhile(text, claim.header_end, end, IsSpace);
  while (end > begin && IsSpace(text[end - 1])) --end;
  claim.body_begin = begin;
  claim.body_end = end;
  if (IsDeletedBody(text.substr(begin, end - begin), words)) claim.kind = ClaimKind::kDeleted;
}

// Whether text[at], a full stop, ends a sentence that a claim's header may
// follow on the same line: 。, ．, or "." but not the point of a decimal
// number (1.5).
bool EndsSentence(TextView text, std::size_t at, std::size_t line_end) {
  if (text[at] != u'.') return true;  // 。 or ．
  const bool blank_after = at + 1 < line_end && IsBlank(text[at + 1]);
  return blank_after || at == 0 || DigitValue(text[at - 1]) < 0;
}

// Whether the line up to pos ends with the heading of the claims section,
// which a copied text may run into claim 1: 权利要求书1.一种…, "What is
// claimed is: 1. A pump".
bool HeadsTheClaims(TextView text, std::size_t line, std::size_t pos) {
  while (pos > line && IsBlank(text[pos - 1])) --pos;
  if (pos > line && (text[pos - 1] == u':' || text[pos - 1] == u'：')) return true;
  for (const TextView heading : {TextView(u"权利要求书"), TextView(u"청구범위"), TextView(u"Claims"), TextView(u"CLAIMS")}) {
    if (pos >= line + heading.size() && text.substr(pos - heading.size(), heading.size()) == heading) return true;
  }
  return false;
}

}  // namespace

std::vector<Claim> FindForeignClaims(TextView text, const LanguageWords& words) {
  std::vector<Claim> claims;
  std::size_t open_from = 0;  // the claims whose bodies are still open
  std::size_t shared_budget = text.size();
  const auto close = [&](std::size_t at) {
    for (std::size_t c = open_from; c < claims.size(); ++c) EndBody(text, claims[c], at, words);
    open_from = claims.size();
  };
  // Claims run together on one line, as copied texts have them: the next
  // claim's number and its full stop behind a sentence's end (…板(712)。2.根据
  // 权利要求1…, "…of claim 1. 3. The pump"), only the number that comes next,
  // so that a number in a claim's text starts no claim.
  const auto start_run_on = [&](std::size_t begin, std::size_t line_end) {
    const HeaderLine header = ReadHeaderLine(text, begin, line_end, words);
    const int next = claims.empty() ? 1 : claims.back().number + 1;
    if (header.kind != HeaderLine::Kind::kClaim || header.first != next) return begin;
    close(begin);
    Claim claim;
    claim.header_begin = begin;
    claim.header_end = header.end;
    claim.number = header.first;
    claims.push_back(claim);
    return header.end - 1;
  };
  const auto find_run_on = [&](std::size_t from, std::size_t line, std::size_t line_end) {
    std::size_t at = from;
    if (claims.empty()) {
      while (at < line_end && (DigitValue(text[at]) < 0 || !HeadsTheClaims(text, line, at))) ++at;
      if (at == line_end) return;
      at = start_run_on(at, line_end);
      if (claims.empty()) return;
    }
    for (; at < line_end; ++at) {
      const char16_t c = text[at];
      if (c != u'.' && c != u'。' && c != u'．') continue;
      if (!EndsSentence(text, at, line_end)) continue;
      const std::size_t begin = SkipWhile(text, at + 1, line_end, IsBlank);
      if (begin < line_end && DigitValue(text[begin]) >= 0) at = std::max(at, start_run_on(begin, line_end));
    }
  };
  for (std::size_t line = 0; line < text.size();) {
    std::size_t line_end = line;
    while (line_end < text.size() && text[line_end] != u'\n' && text[line_end] != u'\r') ++line_end;
    const std::size_t pos = SkipWhile(text, line, line_end, IsBlank);
    if (pos < line_end) {
      const HeaderLine header = ReadHeaderLine(text, pos, line_end, words);
      if (header.kind != HeaderLine::Kind::kNoHeader) close(pos);
      if (header.kind == HeaderLine::Kind::kClaim || header.kind == HeaderLine::Kind::kClaimRange) {
        // Claims cancelled together share their header; a range of claims
        // that are not deleted is no header at all.
        Claim claim;
        claim.header_begin = pos;
        claim.header_end = header.end;
        claim.number = header.first;
        claims.push_back(claim);
        if (header.kind == HeaderLine::Kind::kClaimRange) {
          EndBody(text, claims.back(), line_end, words);
          if (claims.back().kind != ClaimKind::kDeleted) {
            claims.pop_back();
          } else if (static_cast<std::size_t>(header.last - header.first) <= shared_budget) {
            // At most one claim a character shares a header, however many such lines.
            shared_budget -= static_cast<std::size_t>(header.last - header.first);
            for (int n = header.first + 1; n <= header.last; ++n) {
              claims.push_back(claims.back());
              claims.back().number = n;
            }
          }
          open_from = claims.size();
        }
      }
      if (header.kind == HeaderLine::Kind::kNoHeader || header.kind == HeaderLine::Kind::kClaim) {
        find_run_on(header.kind == HeaderLine::Kind::kClaim ? header.end : pos, line, line_end);
      }
    }
    line = line_end;
    if (line < text.size() && text[line] == u'\r') ++line;
    if (line < text.size() && text[line] == u'\n') ++line;
  }
  close(text.size());
  return claims;
}

bool MentionsClaims(TextView text, const LanguageWords& words) {
  if (!words.english) {
    if (text.find(words.claim_words[0]) != TextView::npos) return true;
    // 제1항, 1항, 1 항: the word for claim behind a number.
    if (words.ordinal_after.empty()) return false;
    for (std::size_t at = text.find(words.ordinal_after); at != TextView::npos;
         at = text.find(words.ordinal_after, at + 1)) {
      std::size_t before = at;
      while (before > 0 && IsBlank(text[before - 1])) --before;
      if (before > 0 && DigitValue(text[before - 1]) >= 0) return true;
    }
    return false;
  }
  for (const TextView word : {TextView(u"claim"), TextView(u"Claim"), TextView(u"CLAIM")}) {
    if (text.find(word) != TextView::npos) return true;
  }
  return false;
}

}  // namespace zelkit
