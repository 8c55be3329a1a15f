// CheckClaims is pure: a host may call it from as many threads as it likes
// (the Python module does, a worker pool does), and each call gives the
// report one call alone gives, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "support/test_texts.h"
#include "formats/report_json.h"
#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

Text Wide(std::size_t n) {
  Text digits;
  for (const char c : std::to_string(n)) digits += static_cast<char16_t>(u'０' + (c - '0'));
  return digits;
}

// Claims whose readings agree: each cites claims before it.
Text AgreeingClaims() {
  const std::vector<Text> bodies = {
      u"モータと、前記モータを制御する制御部と、を備える駆動装置。",
      u"前記制御部はインバータを含む、請求項１に記載の駆動装置。",
      u"前記モータはブラシレスモータである、請求項１又は２に記載の駆動装置。",
  };
  std::vector<Text> claims;
  for (std::size_t i = 0; i < 3'000; ++i) claims.push_back(bodies[i % bodies.size()]);
  return testing::ClaimsOfBodies(claims);
}

// Blocks of fourteen claims, each with a finding of another check, then
// two claims on one line and a number left out.
Text ClaimsWithEveryFinding() {
  std::vector<Text> claims;
  for (std::size_t block = 0; block < 400; ++block) {
    const auto c = [block](std::size_t i) { return Wide(block * 14 + i); };
    for (const Text& body : {
             Text(u"モータと、前記モータを制御する制御部と、を備える駆動装置。"),
             u"前記制御部はインバータを含む、請求項" + c(1) + u"に記載の駆動装置。",
             u"前記モータはブラシレスモータである、請求項" + c(1) + u"又は" + c(2) + u"に記載の駆動装置。",
             // multi-multi; 前記筐体 has no antecedent
             u"前記筐体は樹脂である、請求項" + c(1) + u"から" + c(3) + u"のいずれかに記載の駆動装置。",
             u"請求項" + c(4) + u"に記載の駆動装置。",  // cites a multi-multi claim
             Text(u"（削除）"),
             u"請求項" + c(6) + u"に記載の駆動装置。",   // a deleted claim
             u"請求項" + c(8) + u"に記載の駆動装置。",   // itself
             u"請求項" + c(10) + u"に記載の駆動装置。",  // a later claim
             Text(u"前記請求項の駆動装置において、前記モータは小型である駆動装置。"),
             u"請求項" + c(1) + u"に記載の駆動装置を製造する方法。",  // another category
             Text(u"特許第１２３号の請求項１に記載の駆動装置。"),      // read otherwise exactly
             Text(u"請求項９９９９９に記載の駆動装置。"),              // a missing claim
             u"請求項（" + c(1) + u"）に記載の駆動装置。",             // unread
         }) {
      claims.push_back(body);
    }
  }
  return testing::ClaimsOfBodies(claims) +
         u"【請求項５６０１】請求項１に記載の駆動装置。【請求項５６０２】請求項１に記載の駆動装置。\r\n"
         u"【請求項５６０４】請求項１に記載の駆動装置。\r\n";
}

// The exact reading fails: a range up to a claim of its own.
Text ClaimsWhoseExactReadingFails() {
  std::vector<Text> claims(5'000, u"請求項１に記載の駆動装置。");
  claims[0] = u"モータを備える駆動装置。";
  return testing::ClaimsOfBodies(claims) +
         u"【請求項５００１】請求項１から請求項３のいずれか一項に記載の駆動装置。\r\n";
}

std::string Written(const ClaimsReport& report) {
  std::string written = ReportJson(report);
  for (const ReportTree* tree : {&report.exact_tree, &report.full_tree}) {
    const Text rows = tree->ToText();
    written.append(reinterpret_cast<const char*>(rows.data()), rows.size() * sizeof(char16_t));
  }
  return written;
}

TEST(CheckClaimsFromThreads, FourThreadsAtOnceGiveTheReportOfOne) {
  const std::array<Text, 3> texts = {AgreeingClaims(), ClaimsWithEveryFinding(), ClaimsWhoseExactReadingFails()};
  std::array<std::string, 3> alone;
  std::array<ClaimsReport, 3> alone_reports;
  for (std::size_t t = 0; t < texts.size(); ++t) {
    alone_reports[t] = CheckClaims(texts[t]);
    alone[t] = Written(alone_reports[t]);
  }
  // What the texts are said to hold.
  EXPECT_TRUE(alone_reports[0].findings.empty());
  EXPECT_TRUE(alone_reports[0].exact_tree_error.empty());
  std::vector<std::string> codes;
  for (const Finding& finding : alone_reports[1].findings) codes.push_back(finding.code);
  for (const char* code : {"antecedent", "numbering", "missing-claim", "deleted-claim", "self-reference",
                           "later-reference", "unread-citation", "multi-multi", "cites-multi-multi", "claim-line",
                           "citation-by-number", "category-change", "exact-reading"}) {
    EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
  }
  EXPECT_FALSE(alone_reports[2].exact_tree_error.empty());

  // Each thread checks the three texts, starting at another, all at once.
  constexpr std::size_t kThreads = 4;
  std::array<std::array<std::string, 3>, kThreads> got;
  std::atomic<std::size_t> ready{0};
  std::vector<std::thread> threads;
  for (std::size_t n = 0; n < kThreads; ++n) {
    threads.emplace_back([&, n] {
      ready.fetch_add(1);
      while (ready.load() < kThreads) std::this_thread::yield();
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::size_t t = (n + i) % texts.size();
        got[n][t] = Written(CheckClaims(texts[t]));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t n = 0; n < kThreads; ++n) {
    for (std::size_t t = 0; t < texts.size(); ++t) EXPECT_TRUE(got[n][t] == alone[t]) << "thread " << n << ", text " << t;
  }
}

}  // namespace
}  // namespace zelkit
