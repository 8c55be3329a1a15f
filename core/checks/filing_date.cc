#include "checks/filing_date.h"

#include <charconv>
#include <string_view>

#include "checks/messages.h"
#include "zelkit/zelkit.h"

namespace zelkit {

namespace {

bool IsMultiMultiCode(std::string_view code) {
  return code == "multi-multi" || code == "cites-multi-multi" || code == "multi-multi-cumulative";
}

// ２０２１年３月１日
Text DateText(const FilingDate& date) {
  Text text = FullwidthNumber(static_cast<int>(date.year()));
  text += u"年";
  AppendFullwidthNumber(text, static_cast<unsigned>(date.month()));
  text += u"月";
  AppendFullwidthNumber(text, static_cast<unsigned>(date.day()));
  return text + u"日";
}

// Digits alone, all of them: from_chars would take a sign.
bool ReadDigits(std::string_view digits, int& value) {
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

std::optional<FilingDate> FilingDateFromText(std::string_view text) {
  int year = 0;
  int month = 0;
  int day = 0;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !ReadDigits(text.substr(0, 4), year) ||
      !ReadDigits(text.substr(5, 2), month) || !ReadDigits(text.substr(8, 2), day)) {
    return std::nullopt;
  }
  const FilingDate date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                        std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return std::nullopt;
  return date;
}

bool MultiMultiRuleApplies(const std::optional<FilingDate>& filed, PatentOffice office) {
  return office != PatentOffice::kJp || !filed || *filed >= kMultiMultiRuleFrom;
}

void ApplyFilingDate(const std::optional<FilingDate>& filed, PatentOffice office,
                     std::vector<Finding>& findings) {
  if (MultiMultiRuleApplies(filed, office)) return;
  for (Finding& finding : findings) {
    if (!IsMultiMultiCode(finding.code)) continue;
    finding.severity = Severity::kNote;
    finding.message += u"ただし、出願日の" + DateText(*filed) +
                       u"は２０２２年４月１日より前のため、この規則は適用されず、拒絶の理由にはなりません。"
                       u"同じ請求項で２０２２年４月１日以降に出願する（分割出願など）ときは直してください。";
  }
}

}  // namespace zelkit
