// The report written out: the claims table, the findings as text and the
// picture's graph, on a small claims set with every kind of claim.
#include <gtest/gtest.h>

#include <string>

#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

// 1 independent; 2 cites 1; 3 cites 1 or 2 (multiple-dependent); 4 cites 3;
// 5 cites 3 or 4 (multi-multi); 6 deleted; 7 cites 1 and 2 cumulatively and
// the missing claim 9.
const Text kClaims =
    u"【請求項１】Ａを備える装置。\n"
    u"【請求項２】請求項１に記載の装置。\n"
    u"【請求項３】請求項１又は２に記載の装置。\n"
    u"【請求項４】請求項３に記載の装置。\n"
    u"【請求項５】請求項３又は４に記載の装置。\n"
    u"【請求項６】（削除）\n"
    u"【請求項７】請求項１及び２、並びに請求項９に記載の装置。\n";

TEST(ClaimsTable, OneLinePerClaimWithKindsCitationsRowsAndCombinations) {
  const ClaimsReport report = CheckClaims(kClaims);
  EXPECT_EQ(ClaimsTable(report, TableFormat::kTsv),
            "請求項\t種類\t引用（択一的）\t引用（単独・累積）\t引用される請求項\t樹形図の行\t組み合わせ\n"
            "1\t独立\t\t\t2,3,7\t1\t1\n"
            "2\t従属\t\t1\t3,7\t1\t1\n"
            "3\tマルチ\t1,2\t\t4,5\t2\t2\n"
            "4\t従属\t\t3\t5\t2\t2\n"
            "5\tマルチマルチ\t3,4\t\t\t4\t4\n"
            "6\t削除\t\t\t\t1\t0\n"  // the exact tree shows it as a root
            "7\t従属\t\t1,2,9\t\t1\t2\n");
  // CSV quotes the fields that hold a comma.
  const std::string csv = ClaimsTable(report, TableFormat::kCsv);
  EXPECT_NE(csv.find("\n3,マルチ,\"1,2\",,\"4,5\",2,2\n"), std::string::npos) << csv;
}

TEST(ClaimsTable, RowsStayEmptyWhenTheExactTreeFails) {
  const ClaimsReport report = CheckClaims(
      u"【請求項１】Ａ。【請求項２】Ｂ。【請求項３】請求項１乃至請求項２のいずれかに記載のＡ。");
  ASSERT_TRUE(report.exact_tree.empty());
  const std::string table = ClaimsTable(report, TableFormat::kTsv);
  EXPECT_EQ(table.substr(table.find('\n') + 1),
            "1\t独立\t\t\t3\t\t1\n"
            "2\t独立\t\t\t3\t\t1\n"
            "3\tマルチ\t1,2\t\t\t\t2\n");
}

TEST(FindingsText, OneLinePerFindingWithClaimSeverityAndCode) {
  const ClaimsReport report = CheckClaims(kClaims);
  const std::string text = FindingsText(report, FindingsFormat::kText);
  EXPECT_NE(text.find("請求項5: error: "), std::string::npos) << text;
  EXPECT_NE(text.find("[multi-multi]\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[missing-claim]\n"), std::string::npos) << text;
  const std::string csv = FindingsText(report, FindingsFormat::kCsv);
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "重要度,請求項,コード,内容");
  // A spreadsheet is read by people: the severity in Japanese, the code for sorting.
  EXPECT_NE(csv.find("\nエラー,5,multi-multi,"), std::string::npos) << csv;
}

TEST(ClaimsDot, EachClaimOnceAnArrowPerCitationAndTheMarks) {
  const std::string dot = ClaimsDot(CheckClaims(kClaims));
  const auto has = [&](const std::string& line) {
    EXPECT_NE(dot.find(line), std::string::npos) << line << "\nin\n" << dot;
  };
  EXPECT_EQ(dot.rfind("digraph claims {\n", 0), 0u);
  has("  c0 [label=\"1\", fillcolor=\"#cfe2ff\"];\n");          // independent
  has("  c2 [label=\"3\", fillcolor=\"#fff3b0\"];\n");          // multiple-dependent
  has("  c4 [label=\"5\", fillcolor=\"#ffb3b3\", color=\"#d00000\", penwidth=2.5];\n");
  has("  c5 [label=\"6\", style=\"rounded,dashed\"");          // deleted
  has("  c0 -> c1;\n");                                         // single: solid
  has("  { rank=min; c0; }\n");
  has("  c0 -> c2;\n");                                         // alternative: solid
  has("  c0 -> c6 [style=dashed];\n");                          // cumulative: dashed
  has("  missing9 [label=\"9（なし）\"");
  has("  missing9 -> c6 [style=dashed, color=\"#d00000\"];\n");
  has("subgraph legend {");
  EXPECT_EQ(dot.find("cluster"), std::string::npos) << "a cluster makes the 128th layout in a process crash";
  EXPECT_EQ(dot.substr(dot.size() - 2), "}\n");
}

}  // namespace
}  // namespace zelkit
