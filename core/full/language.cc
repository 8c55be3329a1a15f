// Which language a claims text is written in, and the codes of languages and
// offices.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "full/language.h"
#include "text/text.h"
#include "zelkit/zelkit.h"

namespace zelkit {

namespace {

bool IsHangul(char16_t c) { return (c >= u'\uAC00' && c <= u'\uD7A3') || (c >= u'\u1100' && c <= u'\u11FF'); }
bool IsKana(char16_t c) { return c >= u'\u3041' && c <= u'\u30FA'; }
bool IsHan(char16_t c) { return c >= u'\u4E00' && c <= u'\u9FFF'; }
bool IsLatin(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

constexpr std::array<std::pair<std::string_view, ClaimLanguage>, 4> kLanguageCodes = {{
    {"ja", ClaimLanguage::kJapanese},
    {"en", ClaimLanguage::kEnglish},
    {"zh", ClaimLanguage::kChinese},
    {"ko", ClaimLanguage::kKorean},
}};
constexpr std::array<std::pair<std::string_view, PatentOffice>, 5> kOfficeCodes = {{
    {"jp", PatentOffice::kJp},
    {"us", PatentOffice::kUs},
    {"ep", PatentOffice::kEp},
    {"cn", PatentOffice::kCn},
    {"kr", PatentOffice::kKr},
}};

std::string Lowered(std::string_view code) {
  std::string lower(code);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

ClaimLanguage DetectLanguage(std::u16string_view text) {
  // The start of the text tells its language; a long section need not be
  // read twice for it.
  constexpr std::size_t kEnough = std::size_t{1} << 16;
  text = text.substr(0, kEnough);
  std::uint64_t hangul = 0;
  std::uint64_t kana = 0;
  std::uint64_t han = 0;
  std::uint64_t latin = 0;
  for (const char16_t c : text) {
    hangul += IsHangul(c) ? 1U : 0U;
    kana += IsKana(c) ? 1U : 0U;
    han += IsHan(c) ? 1U : 0U;
    latin += IsLatin(c) ? 1U : 0U;
  }
  // Korean claims write some words in Han characters and Japanese ones
  // quote Latin names: each language is told by what the others lack.
  if (hangul > 0 && hangul >= kana) return ClaimLanguage::kKorean;
  if (kana > 0 || text.find(kClaimWord) != TextView::npos) return ClaimLanguage::kJapanese;
  if (text.find(u"权利要求") != TextView::npos || (han > 0 && han >= latin)) {
    return ClaimLanguage::kChinese;
  }
  if (latin > 0) return ClaimLanguage::kEnglish;
  return ClaimLanguage::kJapanese;
}

PatentOffice DefaultOffice(ClaimLanguage language) {
  switch (language) {
    case ClaimLanguage::kJapanese: return PatentOffice::kJp;
    case ClaimLanguage::kEnglish: return PatentOffice::kUs;
    case ClaimLanguage::kChinese: return PatentOffice::kCn;
    case ClaimLanguage::kKorean: break;
  }
  return PatentOffice::kKr;
}

std::string_view LanguageCode(ClaimLanguage language) {
  for (const auto& [code, known] : kLanguageCodes) {
    if (known == language) return code;
  }
  return "ja";
}

std::string_view OfficeCode(PatentOffice office) {
  for (const auto& [code, known] : kOfficeCodes) {
    if (known == office) return code;
  }
  return "jp";
}

std::optional<ClaimLanguage> LanguageFromCode(std::string_view code) {
  const std::string lower = Lowered(code);
  for (const auto& [name, language] : kLanguageCodes) {
    if (name == lower) return language;
  }
  return std::nullopt;
}

std::optional<PatentOffice> OfficeFromCode(std::string_view code) {
  const std::string lower = Lowered(code);
  for (const auto& [name, office] : kOfficeCodes) {
    if (name == lower) return office;
  }
  return std::nullopt;
}

}  // namespace zelkit
