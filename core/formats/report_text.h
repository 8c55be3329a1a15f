// The wording's parts that only the core's own writers use: counts with
// their separators, the names of languages and offices, the notes under a
// tree, the message of a tree over the limits and the claims table's header.
// What the front ends show is in zelkit/wording.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zelkit/wording.h"
#include "zelkit/zelkit.h"

namespace zelkit {

// A count with thousands separators, "1,234,567"; kCountSaturated, which
// stands for every count past 64 bits, as "18,446,744,073,709,551,615 以上".
std::string ReadableCount(std::uint64_t count);

// The names the lines above use: "日本語", "英語", "中国語", "韓国語";
// "日本", "米国", "欧州", "中国", "韓国".
std::string_view LanguageLabel(ClaimLanguage language);
std::string_view OfficeLabel(PatentOffice office);

// What the line under a tree of another language than Japanese says: the
// tree is the full reading's, of that language, checked by office's rules:
//   "この樹形図は英語の請求項を全文の読みで読んだものです（規則と数え方は米国）。"
std::string ForeignTreeNotice(ClaimLanguage language, PatentOffice office);

// A tree over max_rows or max_chars: its size and the limit with thousands
// separators, why such trees explode, and where each claim can be read once
// instead (the claims table and the picture). A size error without numbers
// (TreeTooLargeError::Measure::kUnmeasured) keeps DisplayMessage.
std::string TooLargeTreeMessage(const TreeTooLargeError& error);

// Under a tree cut to its first `shown` of `rows` rows: how many are left
// out and where the whole tree is read:
//   ReportTreeCutNote(kReportTreeHeading, 5000, 2000)
//   // "樹形図は 5,000 行あり、ここには最初の 2,000 行だけを載せています。残りの 3,000 行は、
//   //  画面の樹形図か、保存した樹形図のファイルで見てください。"
std::string ReportTreeCutNote(std::string_view tree_name, std::uint64_t rows, std::uint64_t shown);

// The claims table's header (ClaimsTableCells), and its rows one at a time,
// for writers that do not hold the table whole. The report must outlive its
// rows.
std::vector<std::string> ClaimsTableHeader();
class ClaimsTableRows {
 public:
  explicit ClaimsTableRows(const ClaimsReport& report);
  // The row of report.claims[index].
  std::vector<std::string> Row(std::size_t index) const;

 private:
  // (cited, citing) claim numbers, ascending, each pair once.
  struct CitedFirst {
    bool operator()(const std::pair<int, int>& a, int b) const { return a.first < b; }
    bool operator()(int a, const std::pair<int, int>& b) const { return a < b.first; }
  };
  const ClaimsReport& report_;
  std::vector<std::pair<int, int>> cited_by_;
};

}  // namespace zelkit
