// Everything a person reads about a run's report, worded once for the window,
// the tool and the page: counts, severity names, the counts paragraph, errors
// as a message box shows them, the picture's limit and the claims table's
// cells. Every text is UTF-8; the caller owns what is returned.
//
//   const ClaimsReport report = CheckClaims(text);
//   for (const std::string& line : CountsLines(report)) show(line);
//   // "請求項 7（削除 1）、独立 1（請求項 1）、従属 5、…"
//   SeverityLabel(Severity::kNote);  // "注記" (SeverityName gives "note")
//
// None of these fails but for std::bad_alloc, and all may be called from any
// thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zelkit/zelkit.h"

namespace zelkit {

// The Japanese name of a severity: "エラー", "警告", "注記". SeverityName
// gives the stable English code for scripts.
std::string_view SeverityLabel(Severity severity);

// The counts as two lines, without line ends:
//   "請求項 7（削除 1）、独立 1（請求項 1）、従属 5、マルチクレーム 3、
//    マルチマルチクレーム 2、それを引用する請求項 1"
//   "樹形図 なし（全文の読み 15 行）、組み合わせ 15、エラー 4、警告 1"
// Counts with thousands separators; claim numbers as written. A tree that could not
// be drawn is "なし".
std::vector<std::string> CountsLines(const ClaimsReport& report);

// The multi-multi claims and the claims that cite them, in short, as the
// office's own checker lists them; no lines when there are none:
//   "マルチマルチクレーム（2 項）：請求項４、７"
//   "マルチマルチクレームを引用する請求項（1 項）：請求項５"
// Runs of three or more numbers are written as ranges (請求項１～３).
std::vector<std::string> MultiMultiLines(const ClaimsReport& report);

// The language read and the office's counts, as two lines:
//   "言語 英語（全文の読みで読み、樹形図もその読みのもの）、規則 米国"
//   "米国の数え方（37 CFR 1.16、1.75(c)）：独立クレーム 4（3 を超える分 1）、
//    クレーム 23（マルチクレームは引用する請求項の数で数える。20 を超える分 3）、
//    マルチクレーム手数料 あり"
// Europe: "欧州の数え方：請求項 18（15 を超える分 3）"; Japan: "日本の数え方：
// 審査請求料の請求項の数 12"; China: 10 free claims; Korea: the number of
// claims. Counts, never amounts: the fees change.
std::vector<std::string> OfficeLines(const ClaimsReport& report);

// Why --records refuses a text in another language than Japanese: the
// dependency records are the exact reading's, which reads Japanese alone.
inline constexpr std::string_view kRecordsJapaneseOnly =
    "依存レコードは日本語の請求項だけのものです。英語・中国語・韓国語の請求項は、"
    "全文の読みの樹形図、--check または --format で見てください";

// ---------------------------------------------------------------------------
// The tree beside its checks.

// One line for under the tree: "" when the tree (the exact reading) reads
// every claim as the full reading does; otherwise how many places differ,
// the claim and phrase of the first, and where to read more:
//   "この樹形図は全文の読みと 2 か所で異なります：最初は請求項５の「請求項１、２、３又は４」。
//    解析結果のチェックを見てください。"
// or, where the tree could not be drawn, where its reading stopped; for a
// text in another language than Japanese, which language the tree was read
// in ("この樹形図は英語の請求項を全文の読みで読んだものです（規則と数え方は米国）。").
// input_text is the text the report was made of, to quote the phrase.
std::string TreeNotice(const ClaimsReport& report, std::u16string_view input_text);

// Whether a front end should bring the findings to the user after a run: a
// finding is an error, or the tree differs from the full reading.
bool CallsForAttention(const ClaimsReport& report);

// ---------------------------------------------------------------------------
// The answer first: will the office refuse these claims, and which ones.

// One reason for refusal the checks found: the rule it breaks, as the line
// names it ("第５号", "37 CFR 1.75(c)"; "" for a fault named plainly, such
// as a citation of a claim that does not exist), what it is, the claims at
// fault (ascending, each once; none for the text as a whole) and the codes
// of its findings.
struct VerdictReason {
  std::string rule;
  std::string label;  // "マルチマルチクレーム", "引用先のない請求項"
  std::vector<int> claims;
  std::vector<std::string> codes;
};

struct Verdict {
  std::string line;  // VerdictLine
  std::vector<VerdictReason> reasons;  // in the line's order; none when nothing was found
};

// The report's answer, each error finding in exactly one reason (by its
// code), reasons in the order of the rules, most often met first:
//   "拒絶の理由になる記載：第５号 請求項７、８（マルチマルチクレーム）／第４号 請求項５
//    （後の請求項の引用）／引用先のない請求項 請求項９"
//   "拒絶の理由になる記載は見つかりませんでした"
// With a filing date at the JP office, which rules applied:
//   "…（出願日 2021年3月1日：第５号は適用されません）". And a check never
// passes silently: where the reading could not read something (a citation
// it could not read, no claim header, too many citations, a tree no reading
// could draw, no claim at all), the line ends by saying what, first claim
// and phrase named:
//   "拒絶の理由になる記載は見つかりませんでした。ただし請求項３の「請求項１乃至」は読めませんでした"
// A reason names at most kVerdictClaimsShown claims in the line, then how
// many more ("請求項１～２０ほか 980 項"); its claims list holds them all.
inline constexpr std::size_t kVerdictClaimsShown = 20;
Verdict MakeVerdict(const ClaimsReport& report);
std::string VerdictLine(const ClaimsReport& report);

// The setting of the filing date in the window and on the page, and what it
// does.
inline constexpr std::string_view kFilingDateName = "出願日";
inline constexpr std::string_view kFilingDateHint =
    "出願日によって適用する規則が変わります。２０２２年４月１日より前の出願には、マルチマルチクレームの規則"
    "（特許法施行規則第２４条の３第５号）を適用せず、その指摘を注記にします。指定しないときは今の規則で確かめます。";

// Why a filing date cannot be read ("" or "2021-02-30" as given): what to
// write instead.
std::string FilingDateMessage(std::string_view written);

// The findings in the order a list shows them: errors first, then warnings,
// then notes, in text order within each severity (indexes into
// report.findings).
std::vector<std::size_t> FindingsBySeverity(const ClaimsReport& report);

// Each claim's worst finding, for the claims table's last column: its
// severity's label and its code ("エラー multi-multi"), "" for a claim with
// none; one per claim, in text order. Of equal severity the first in text
// order.
std::vector<std::string> WorstFindingCells(const ClaimsReport& report);
inline constexpr std::string_view kWorstFindingColumn = "最も重い指摘";

// ---------------------------------------------------------------------------
// Errors as a window or a page shows them.

inline constexpr std::string_view kOutOfMemoryMessage = "メモリが不足しています";

// The message of any error a run can end with: for a tree over the limits
// its size and the limit with thousands separators, why such trees explode
// and where each claim can be read once instead (the claims table and the
// picture), DisplayMessage for other AnalysisErrors (a long quote
// shortened), kOutOfMemoryMessage for std::bad_alloc and std::length_error,
// what() of other standard exceptions, a fixed text for anything else.
std::string ErrorMessageText(const std::exception_ptr& error);

// A message box's text: "." appended when the message is not empty and its
// last character sorts after "." (U+002E):
//   "'' は整数ではありません" -> "'' は整数ではありません."
//   "Done.", "Stop!" and "" stay as they are; "Why?" -> "Why?."
std::string WithFullStop(std::string message);

// ---------------------------------------------------------------------------
// The picture of the claims (ClaimsDot, laid out).

// Above these no picture is laid out (as the picture's graph would draw them): its arrows
// can no longer be followed, and the layout would outlast its time budget.
// Measured on whole layouts (zelkit_picture_bench), the time grows with the
// claims and, faster, with the levels crossed, and most per level where the
// claims stand in a long chain of ranks. The slowest shapes (a long chain,
// claims that each cite all before them, claims that each cite the few
// before them) stay within the time budget below these limits on a busy
// machine, and the last of them runs past it not far above them. Every
// arrow crosses at least one level.
// Thirty claims that each cite every claim before them cross 4,495 levels.
inline constexpr std::size_t kMaxPictureClaims = 400;
inline constexpr std::uint64_t kMaxPictureArrows = 1'000;
inline constexpr std::uint64_t kMaxPictureLevelsCrossed = 1'000;

// "" when report's claims fit in a picture, otherwise why there is none
// (each measure over its limit, with the limit) and where to look instead.
std::string PictureLimitMessage(const ClaimsReport& report);

// What a front end shows when the layout fails: reason (the layout's own
// message) and where to look instead.
std::string PictureFailureMessage(std::string_view reason);

// What the picture's place says while the layout runs, after the findings
// are shown.
inline constexpr std::string_view kPictureBeingLaidOut = "図を描いています…";

// The reason when a laid-out picture cannot be shown (its SVG unreadable).
inline constexpr std::string_view kPictureNotShownReason = "SVG を表示できません";

// The longest a layout may take, in every front end, from asking for it to
// the SVG: the limits above keep every picture they accept well inside it on
// the machines we measured, so a layout still under way then (a slow or
// busy machine) is ended, and the picture's place says so with
// PictureFailureMessage(kPictureOverTimeReason).
inline constexpr int kPictureTimeBudgetMilliseconds = 2'000;
inline constexpr std::string_view kPictureOverTimeReason = "2 秒で描き終わらないため止めました";

// The reasons a layout fails, for PictureFailureMessage.
inline constexpr std::string_view kPictureUnreadableGraphReason = "図の元になるグラフを読めません";
inline constexpr std::string_view kPictureLayoutFailedReason = "図をレイアウトできません";
inline constexpr std::string_view kPictureNoSvgReason = "図を SVG に書き出せません";
// The program that lays pictures out is missing or could not be started.
inline constexpr std::string_view kPictureNoLayoutProgramReason =
    "図を描くプログラム zelkit-layout を起動できません";

// ---------------------------------------------------------------------------
// What a front end says of its own state around a run.

// In place of the counts (on the page) or beside the findings (in the
// window) while the checks of a run are under way.
inline constexpr std::string_view kChecksUnderWay = "チェックしています…";

// When a finding is chosen after the claims text has changed since the run
// that found it: its offsets belong to the old text, so no phrase of the new
// one is selected.
inline constexpr std::string_view kFindingOfEarlierText =
    "この指摘は前に実行したときのテキストのものです。テキストが変わったため、"
    "その箇所を選べません。もう一度実行してください。";

// The names of the trees and of the report, as every front end calls them
// in its tabs, menus, buttons and save formats; the line-by-line tree is the
// one a front end shows only when asked, with what it does.
inline constexpr std::string_view kTreeName = "樹形図";
inline constexpr std::string_view kFullTreeName = "全文の読みの樹形図";
inline constexpr std::string_view kExactTreeName = "行ごとの読みの樹形図";
inline constexpr std::string_view kExactTreeHint =
    "請求項を行ごとに数える読みの樹形図を、全文の読みと異なるところでもそのまま表示します";
inline constexpr std::string_view kReportName = "レポート";

// The names a saved result is offered under, without the extension the
// format adds (.txt, .csv, .tsv, .svg, .png, .pdf): the same in the window
// and on the page.
inline constexpr std::string_view kTreeFileName = "claim_tree";
inline constexpr std::string_view kFindingsFileName = "findings";
inline constexpr std::string_view kClaimsTableFileName = "claims_table";
inline constexpr std::string_view kFullTreeFileName = "full_tree";
inline constexpr std::string_view kPictureFileName = "claims";

// The window and the page show at most this many rows of the full reading's
// tree: a tree of 10^6 rows is some 10^8 bytes, more than a text box holds
// well. Saved, the tree is written whole (ReportTree::Write).
inline constexpr std::uint64_t kShownTreeMaxRows = 100'000;

// The full reading's tree as the window and the page show it (UTF-8, rows
// ended by LF): its first kShownTreeMaxRows rows and, after an empty line, a
// note of how many are left out and how to read them
// ("全文の読みの樹形図は 832,075 行あり、ここには最初の 100,000 行だけを表示しています。…");
// error when the tree is empty.
std::string ShownTreeText(const ReportTree& tree, const Text& error);

// After the tree has been put on the clipboard.
inline constexpr std::string_view kTreeCopied = "樹形図をコピーしました。";

// The page's own machine failing, not the analysis: its WebAssembly cannot
// be loaded, or stops while the run or the checks run (after which only a
// new page helps).
enum class MachineFailure { kLoad, kRun, kChecks };

// What the page shows then; reason is the browser's own message, given in
// brackets:
//   MachineFailureMessage(MachineFailure::kRun, "RuntimeError: unreachable")
//   // "解析を実行できませんでした（RuntimeError: unreachable）。ページを開き直してください。"
std::string MachineFailureMessage(MachineFailure failure, std::string_view reason);

// ---------------------------------------------------------------------------
// The report as one document to print or file (ReportHtml, zelkit.h).

// The findings' columns, in the findings' CSV and in the report.
inline constexpr std::string_view kSeverityColumn = "重要度";
inline constexpr std::string_view kClaimColumn = "請求項";
inline constexpr std::string_view kCodeColumn = "コード";
inline constexpr std::string_view kMessageColumn = "内容";

// The report's heading and its sections' titles.
inline constexpr std::string_view kReportHeading = "請求項の解析レポート";
inline constexpr std::string_view kReportCountsHeading = "概要";
inline constexpr std::string_view kReportFindingsHeading = "チェックの指摘";
inline constexpr std::string_view kReportClaimsTableHeading = "請求項の表";
inline constexpr std::string_view kReportTreeHeading = "樹形図";
inline constexpr std::string_view kReportFullTreeHeading = "全文の読みの樹形図";

// In place of the findings' table when the checks found nothing.
inline constexpr std::string_view kReportNoFindings = "指摘はありません。";

// A report prints at most this many rows of each tree: a tree of 10^6 rows
// would take some 15,000 pages.
inline constexpr std::uint64_t kReportMaxTreeRows = 2'000;


// ---------------------------------------------------------------------------
// The claims table (ClaimsTable) as cells.

struct TableCells {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;  // one per claim, in text order
};

// The header and one row per claim: number, kind (独立, 従属, マルチ,
// マルチマルチ, 引用形式の独立, 削除), the claims it cites in the alternative and
// cumulatively ("1,2"), the claims that cite it, its rows in the exact tree
// ("" when that failed) and its combinations. Numbers are plain digits, for
// spreadsheets and sorting; a saturated count is "18446744073709551615+".
TableCells ClaimsTableCells(const ClaimsReport& report);

}  // namespace zelkit
