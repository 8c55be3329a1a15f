// The words of a run over a collection: its progress line and its summary.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include "zelkit/documents.h"

namespace zelkit {
namespace {

// 12,345
std::string Count(std::uint64_t n) {
  std::string digits = std::to_string(n);
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
  return digits;
}

void AppendCounts(std::string& out, const std::map<std::string, std::uint64_t>& counts) {
  if (counts.empty()) {
    out += "なし";
    return;
  }
  bool first = true;
  for (const auto& [name, count] : counts) {
    if (!first) out += "、";
    first = false;
    out += name + " " + Count(count);
  }
}

}  // namespace

std::string CollectionSummaryText(const CollectionSummary& summary) {
  std::uint64_t failed = 0;
  for (const auto& [reason, count] : summary.failures) failed += count;
  std::string text = "文書 " + Count(summary.documents + failed) + "（読めたもの " +
                     Count(summary.documents) + "、読めなかったもの " + Count(failed) + "）、請求項 " +
                     Count(summary.claims) + "\n所見: ";
  AppendCounts(text, summary.findings);
  text += "\n読めなかった理由: ";
  AppendCounts(text, summary.failures);
  text += "\n";
  return text;
}

std::string CollectionProgressText(std::uint64_t done, std::uint64_t total, std::uint64_t bytes,
                                   double seconds) {
  char line[160];
  const double share = total == 0 ? 100.0 : 100.0 * static_cast<double>(done) / static_cast<double>(total);
  const double megabytes_per_second = seconds > 0 ? static_cast<double>(bytes) / 1e6 / seconds : 0.0;
  std::string left = "--:--";
  if (done > 0 && done < total) {
    const auto remaining = static_cast<std::uint64_t>(seconds / static_cast<double>(done) *
                                                      static_cast<double>(total - done));
    char clock[32];
    std::snprintf(clock, sizeof clock, "%" PRIu64 ":%02" PRIu64, remaining / 60, remaining % 60);
    left = clock;
  } else if (done == total) {
    left = "0:00";
  }
  std::snprintf(line, sizeof line, "文書 %s/%s（%.1f%%）  %.1f MB/s  残り %s", Count(done).c_str(),
                Count(total).c_str(), share, megabytes_per_second, left.c_str());
  return line;
}

DocumentError ArchiveError(std::string_view name, ArchiveProblem problem, std::uint64_t limit) {
  std::string message = "「" + std::string(name) + "」";
  switch (problem) {
    case ArchiveProblem::kNotAnArchive:
      message += "は ZIP 形式の書庫ではありません。ファイルの種類を確かめてください";
      break;
    case ArchiveProblem::kDamaged:
      message += "は壊れていて読めません。書庫を作り直すか、取り出し直してください";
      break;
    case ArchiveProblem::kEncrypted:
      message += "は暗号化されています。暗号化せずに書庫に入れ直してください";
      break;
    case ArchiveProblem::kTooLarge:
      message += "は展開すると " + std::to_string(limit) +
                 " バイトの上限を超えます。請求の範囲だけの文書にしてください";
      break;
    case ArchiveProblem::kNoLibrary:
      message +=
          "を読むための libzip が見つかりません。libzip4 をインストールしてから"
          "（apt-get install libzip4）、もう一度読み込んでください";
      break;
  }
  return DocumentError(message);
}

}  // namespace zelkit
