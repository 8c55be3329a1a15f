#include "zelkit/wording.h"

#include <algorithm>
#include <new>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "checks/messages.h"
#include "formats/claims_dot.h"
#include "formats/report_text.h"
#include "text/text.h"
#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

std::string WithSeparators(std::uint64_t n) {
  const std::string digits = std::to_string(n);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string ClaimNumbers(const std::vector<int>& numbers) {
  std::string list;
  for (const int n : numbers) list += (list.empty() ? "" : ", ") + std::to_string(n);
  return list;
}

std::string TreeRowsText(bool drawn, std::uint64_t rows) {
  return drawn ? ReadableCount(rows) + " 行" : "なし";
}

std::string FirstCountsLine(const ClaimCounts& c) {
  std::string line = "請求項 " + ReadableCount(c.claims) + "（削除 " + ReadableCount(c.deleted) +
                     "）、独立 " + ReadableCount(c.independent);
  if (!c.independent_claims.empty()) line += "（請求項 " + ClaimNumbers(c.independent_claims) + "）";
  return line + "、従属 " + ReadableCount(c.dependent) + "、マルチクレーム " +
         ReadableCount(c.multiple_dependent) + "、マルチマルチクレーム " + ReadableCount(c.multi_multi) +
         "、それを引用する請求項 " + ReadableCount(c.cites_multi_multi);
}

std::string SecondCountsLine(const ClaimsReport& report) {
  std::uint64_t errors = 0;
  std::uint64_t warnings = 0;
  for (const Finding& finding : report.findings) {
    errors += finding.severity == Severity::kError ? 1 : 0;
    warnings += finding.severity == Severity::kWarning ? 1 : 0;
  }
  const ClaimCounts& c = report.counts;
  return "樹形図 " + TreeRowsText(report.exact_tree_error.empty(), c.exact_tree_rows) + "（全文の読み " +
         TreeRowsText(report.full_tree_error.empty(), c.full_tree_rows) + "）、組み合わせ " +
         ReadableCount(c.combinations) + "、引用 " + ReadableCount(c.citations) + "（読めなかった記載 " +
         ReadableCount(c.unread_phrases) + "）、" + std::string(SeverityLabel(Severity::kError)) + " " +
         ReadableCount(errors) + "、" + std::string(SeverityLabel(Severity::kWarning)) + " " +
         ReadableCount(warnings);
}

// Where each claim can be read once, whichever front end shows the advice:
// the window and the page both have the table and the picture.
constexpr std::string_view kReadEachClaimOnce =
    "解析結果の「請求項の表」と「図」では、各請求項を一度ずつ、その引用とともに確認できます";
constexpr std::string_view kUseTheTable = "引用関係は「請求項の表」で確認してください。";

std::string KindText(const Claim& claim) {
  if (claim.kind == ClaimKind::kDeleted) return "削除";
  if (claim.multi_multi) return "マルチマルチ";
  if (claim.multiple_dependent) return "マルチ";
  if (claim.category_change) return "引用形式の独立";
  if (claim.kind == ClaimKind::kDependent) return "従属";
  return "独立";
}

std::string NumberCell(const std::set<int>& numbers) {
  std::string list;
  for (const int number : numbers) {
    if (!list.empty()) list += ',';
    list += std::to_string(number);
  }
  return list;
}

std::string CountCell(std::uint64_t n) {
  return n == kCountSaturated ? std::string("18446744073709551615+") : std::to_string(n);
}

}  // namespace

std::string ReadableCount(std::uint64_t count) {
  return count == kCountSaturated ? WithSeparators(count) + " 以上" : WithSeparators(count);
}

std::string_view SeverityLabel(Severity severity) {
  switch (severity) {
    case Severity::kError:
      return "エラー";
    case Severity::kWarning:
      return "警告";
    case Severity::kNote:
      break;
  }
  return "注記";
}

std::vector<std::string> CountsLines(const ClaimsReport& report) {
  return {FirstCountsLine(report.counts), SecondCountsLine(report)};
}

std::string_view LanguageLabel(ClaimLanguage language) {
  switch (language) {
    case ClaimLanguage::kJapanese: return "日本語";
    case ClaimLanguage::kEnglish: return "英語";
    case ClaimLanguage::kChinese: return "中国語";
    case ClaimLanguage::kKorean: break;
  }
  return "韓国語";
}

std::string_view OfficeLabel(PatentOffice office) {
  switch (office) {
    case PatentOffice::kJp: return "日本";
    case PatentOffice::kUs: return "米国";
    case PatentOffice::kEp: return "欧州";
    case PatentOffice::kCn: return "中国";
    case PatentOffice::kKr: break;
  }
  return "韓国";
}

std::vector<std::string> OfficeLines(const ClaimsReport& report) {
  const bool japanese = report.language == ClaimLanguage::kJapanese;
  std::string first = "言語 " + std::string(LanguageLabel(report.language)) +
                      (japanese ? "" : "（全文の読みで読み、樹形図もその読みのもの）") + "、規則 " +
                      std::string(OfficeLabel(report.office));
  const OfficeCounts& c = report.office_counts;
  const std::string office(OfficeLabel(report.office));
  std::string second;
  switch (report.office) {
    case PatentOffice::kUs:
      second = office + "の数え方（37 CFR 1.16、1.75(c)）：独立クレーム " + ReadableCount(c.independent) +
               "（3 を超える分 " + ReadableCount(c.independent_over) + "）、クレーム " + ReadableCount(c.claims) +
               "（マルチクレームは引用する請求項の数で数える。20 を超える分 " + ReadableCount(c.claims_over) +
               "）、マルチクレーム手数料 " + (c.multiple_dependent_fee ? "あり" : "なし");
      break;
    case PatentOffice::kEp:
      second = office + "の数え方：請求項 " + ReadableCount(c.claims) + "（15 を超える分 " +
               ReadableCount(c.claims_over) + "）";
      break;
    case PatentOffice::kCn:
      second = office + "の数え方：請求項 " + ReadableCount(c.claims) + "（10 を超える分 " +
               ReadableCount(c.claims_over) + "）";
      break;
    case PatentOffice::kJp:
      second = office + "の数え方：審査請求料の請求項の数 " + ReadableCount(c.claims);
      break;
    case PatentOffice::kKr:
      second = office + "の数え方：請求項の数 " + ReadableCount(c.claims);
      break;
  }
  return {std::move(first), std::move(second)};
}

std::vector<std::string> MultiMultiLines(const ClaimsReport& report) {
  std::vector<int> multi_multi;
  std::vector<int> citing;
  for (const Claim& claim : report.claims) {
    if (claim.multi_multi) multi_multi.push_back(claim.number);
    if (claim.cites_multi_multi) citing.push_back(claim.number);
  }
  std::vector<std::string> lines;
  if (!multi_multi.empty()) {
    lines.push_back("マルチマルチクレーム（" + ReadableCount(multi_multi.size()) + " 項）：" +
                    ToUtf8(ClaimList(multi_multi)));
  }
  if (!citing.empty()) {
    lines.push_back("マルチマルチクレームを引用する請求項（" + ReadableCount(citing.size()) + " 項）：" +
                    ToUtf8(ClaimList(citing)));
  }
  return lines;
}

std::string TooLargeTreeMessage(const TreeTooLargeError& error) {
  using Measure = TreeTooLargeError::Measure;
  if (error.measure() == Measure::kUnmeasured) return ToUtf8(DisplayMessage(error));
  const bool rows = error.measure() == Measure::kRows;
  const std::string unit = rows ? " 行" : " 文字";
  const std::string limit = ReadableCount(error.limit()) + unit;
  // Past 64 bits the size has no number worth showing.
  const std::string size =
      error.size() == UINT64_MAX
          ? std::string(rows ? "行数" : "文字数") + "が上限の " + limit + "を超えます"
          : ReadableCount(error.size()) + unit + "になり、上限の " + limit + "を超えます";
  return "樹形図が大きすぎるため表示できません：" + size +
         "。\n\n複数の請求項を引用する請求項を、さらに複数の請求項を引用する請求項が"
         "引用すると、樹形図には同じ部分木が何度も繰り返して描かれ、行数が爆発的に"
         "増えます。\n\n" +
         std::string(kReadEachClaimOnce);
}

std::string ErrorMessageText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const TreeTooLargeError& too_large) {
    return TooLargeTreeMessage(too_large);
  } catch (const AnalysisError& analysis_error) {
    // A message box cannot show a quote of 10^7 digits.
    return ToUtf8(DisplayMessage(analysis_error));
  } catch (const std::bad_alloc&) {
    return std::string(kOutOfMemoryMessage);
  } catch (const std::length_error&) {
    // A size the standard library cannot even ask for.
    return std::string(kOutOfMemoryMessage);
  } catch (const std::exception& other) {
    return other.what();
  } catch (...) {
    return "不明なエラーが発生しました";
  }
}

std::string WithFullStop(std::string message) {
  // Any byte of a multi-byte UTF-8 character is above 0x7F, and so is the
  // character.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

namespace {

constexpr std::string_view kExactReadingCode = "exact-reading";

// text[begin, end) in 「」, line breaks left out, a long one cut to its start.
std::string QuotedPhrase(std::u16string_view text, std::size_t begin, std::size_t end) {
  end = std::min(end, text.size());
  begin = std::min(begin, end);
  Text phrase;
  for (std::size_t i = begin; i < end && phrase.size() < kLongestQuote; ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') phrase += text[i];
  }
  return "「" + ToUtf8(phrase) + (end - begin > kLongestQuote ? "…」" : "」");
}

// "請求項５の「…」", "請求項５", or "" for a finding about the text as a whole.
std::string PlaceOf(const Finding& finding, std::u16string_view text) {
  std::string place;
  if (finding.claim > 0) place = ToUtf8(ClaimName(finding.claim));
  if (finding.phrase_end > finding.phrase_begin) {
    place += (place.empty() ? "" : "の") + QuotedPhrase(text, finding.phrase_begin, finding.phrase_end);
  }
  return place;
}

}  // namespace

std::string ForeignTreeNotice(ClaimLanguage language, PatentOffice office) {
  return "この樹形図は" + std::string(LanguageLabel(language)) + "の請求項を全文の読みで読んだものです（規則と数え方は" +
         std::string(OfficeLabel(office)) + "）。";
}

std::string TreeNotice(const ClaimsReport& report, std::u16string_view input_text) {
  std::size_t places = 0;
  const Finding* first = nullptr;
  for (const Finding& finding : report.findings) {
    if (finding.code != kExactReadingCode) continue;
    ++places;
    if (first == nullptr) first = &finding;
  }
  if (first == nullptr) {
    if (report.language == ClaimLanguage::kJapanese) return {};
    return ForeignTreeNotice(report.language, report.office);
  }
  const std::string place = PlaceOf(*first, input_text);
  if (!report.exact_tree_error.empty()) {
    return "樹形図を描けません" + (place.empty() ? std::string() : "：" + place + "で読みが止まります") +
           "。全文の読みの樹形図と解析結果のチェックを見てください。";
  }
  return "この樹形図は全文の読みと " + ReadableCount(places) + " か所で異なります" +
         (place.empty() ? std::string() : "：最初は" + place) + "。解析結果のチェックを見てください。";
}

bool CallsForAttention(const ClaimsReport& report) {
  for (const Finding& finding : report.findings) {
    if (finding.severity == Severity::kError || finding.code == kExactReadingCode) return true;
  }
  return false;
}

std::string PictureLimitMessage(const ClaimsReport& report) {
  const PictureSize size = MeasurePicture(report);
  std::string over;
  const auto add = [&over](std::string measure) { over += (over.empty() ? "" : "、") + measure; };
  if (size.claims > kMaxPictureClaims) {
    add("請求項が " + ReadableCount(size.claims) + " 項（上限 " + ReadableCount(kMaxPictureClaims) + " 項）");
  }
  if (size.arrows > kMaxPictureArrows) {
    add("引用の矢印が " + ReadableCount(size.arrows) + " 本（上限 " + ReadableCount(kMaxPictureArrows) + " 本）");
  }
  if (size.levels_crossed > kMaxPictureLevelsCrossed) {
    add("矢印がまたぐ段が延べ " + ReadableCount(size.levels_crossed) + " 段（上限 " +
        ReadableCount(kMaxPictureLevelsCrossed) + " 段）");
  }
  if (over.empty()) return {};
  return over + "あり、図にしても矢印を追えないため描きません。" + std::string(kUseTheTable);
}

std::string PictureFailureMessage(std::string_view reason) {
  return "図を描けませんでした：" + std::string(reason) + "。" + std::string(kUseTheTable);
}

std::string MachineFailureMessage(MachineFailure failure, std::string_view reason) {
  std::string what;
  std::string_view remedy = "ページを開き直してください。";
  switch (failure) {
    case MachineFailure::kLoad:
      what = "WebAssembly を読み込めませんでした";
      remedy = "ブラウザーを新しい版にしてください。";
      break;
    case MachineFailure::kRun:
      what = "解析を実行できませんでした";
      break;
    case MachineFailure::kChecks:
      what = "チェックを実行できませんでした";
      break;
  }
  return what + "（" + std::string(reason) + "）。" + std::string(remedy);
}

std::string ReportTreeCutNote(std::string_view tree_name, std::uint64_t rows, std::uint64_t shown) {
  return std::string(tree_name) + "は " + ReadableCount(rows) + " 行あり、ここには最初の " +
         ReadableCount(shown) + " 行だけを載せています。残りの " + ReadableCount(rows - std::min(rows, shown)) +
         " 行は、画面の" + std::string(tree_name) + "か、保存した" + std::string(tree_name) +
         "のファイルで見てください。";
}

std::string ShownTreeText(const ReportTree& tree, const Text& error) {
  if (tree.empty()) return ToUtf8(error);
  std::string shown = tree.FirstLines(kShownTreeMaxRows);
  const std::uint64_t rows = std::max<std::uint64_t>(tree.lines(), 1);
  if (rows > kShownTreeMaxRows) {
    shown += "\n\n";
    shown += std::string(kFullTreeName) + "は " + ReadableCount(rows) + " 行あり、ここには最初の " +
             ReadableCount(kShownTreeMaxRows) + " 行だけを表示しています。残りの " +
             ReadableCount(rows - kShownTreeMaxRows) + " 行は、" + std::string(kFullTreeName) +
             "を保存して、そのファイルで見てください。";
  }
  return shown;
}

std::vector<std::string> ClaimsTableHeader() {
  return {"請求項", "種類", "引用（択一的）", "引用（単独・累積）", "引用される請求項",
          "樹形図の行", "組み合わせ"};
}

ClaimsTableRows::ClaimsTableRows(const ClaimsReport& report) : report_(report) {
  for (const Claim& claim : report.claims) {
    for (const Citation& citation : claim.cites) cited_by_.emplace_back(citation.claim, claim.number);
  }
  std::sort(cited_by_.begin(), cited_by_.end());
  cited_by_.erase(std::unique(cited_by_.begin(), cited_by_.end()), cited_by_.end());
}

std::vector<std::string> ClaimsTableRows::Row(std::size_t index) const {
  const Claim& claim = report_.claims[index];
  std::set<int> alternative;
  std::set<int> cumulative;
  for (const Citation& citation : claim.cites) {
    (citation.alternative ? alternative : cumulative).insert(citation.claim);
  }
  const auto by = std::equal_range(cited_by_.begin(), cited_by_.end(), claim.number,
                                   CitedFirst{});
  std::string citing;
  for (auto it = by.first; it != by.second; ++it) {
    if (!citing.empty()) citing += ',';
    citing += std::to_string(it->second);
  }
  return {std::to_string(claim.number), KindText(claim), NumberCell(alternative),
          NumberCell(cumulative), std::move(citing),
          !report_.exact_tree_error.empty() ? "" : CountCell(claim.exact_tree_rows),
          CountCell(claim.combinations)};
}

TableCells ClaimsTableCells(const ClaimsReport& report) {
  TableCells cells;
  cells.header = ClaimsTableHeader();
  const ClaimsTableRows rows(report);
  cells.rows.reserve(report.claims.size());
  for (std::size_t i = 0; i < report.claims.size(); ++i) cells.rows.push_back(rows.Row(i));
  return cells;
}

}  // namespace zelkit
