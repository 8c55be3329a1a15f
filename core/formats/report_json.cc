#include "formats/report_json.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "formats/sink_buffer.h"
#include "full/language.h"
#include "text/text.h"
#include "zelkit/wording.h"

namespace zelkit {

namespace {

// The document written straight out, field by field: no document is built.
// Strings are written as UTF-8, escaping only '"', '\' and the control
// characters (\b \f \n \r \t by name, the others as \u00xx); bytes that are
// not well-formed UTF-8 (a file name may hold any) are replaced by U+FFFD,
// one for each maximal ill-formed piece: a lead byte that does not begin a
// sequence, or a sequence cut short, whose next byte is then read afresh.
class JsonWriter {
 public:
  explicit JsonWriter(TreeSink& sink) : out_(sink) {}

  void Raw(std::string_view text) { out_.Put(text); }

  template <typename Integer>
  void Number(Integer n) {
    char digits[24];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), n);
    out_.Put(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
  }

  void Bool(bool value) { out_.Put(value ? std::string_view("true") : std::string_view("false")); }

  void String(std::string_view text);

  template <typename Integers>
  void Numbers(const Integers& numbers) {
    out_.Put('[');
    bool first = true;
    for (const auto n : numbers) {
      if (!first) out_.Put(',');
      first = false;
      Number(n);
    }
    out_.Put(']');
  }

  void Span(std::size_t begin, std::size_t end) {
    out_.Put('[');
    Number(begin);
    out_.Put(',');
    Number(end);
    out_.Put(']');
  }

  // "key": with the comma before it unless first.
  void Key(std::string_view key, bool first = false) {
    if (!first) out_.Put(',');
    out_.Put('"');
    out_.Put(key);
    out_.Put("\":");
  }

  SinkBuffer& out() { return out_; }

 private:
  void Escaped(unsigned char c);
  void Replacement() { out_.Put("\xEF\xBF\xBD"); }

  SinkBuffer out_;
};

// The length of the well-formed sequence a lead byte begins, with the range
// its second byte must fall in; 0 for a byte that begins none.
struct Lead {
  int length;
  unsigned char low;
  unsigned char high;
};

Lead LeadOf(unsigned char c) {
  if (c >= 0xC2 && c <= 0xDF) return {2, 0x80, 0xBF};
  if (c == 0xE0) return {3, 0xA0, 0xBF};
  if (c == 0xED) return {3, 0x80, 0x9F};  // no surrogates
  if (c >= 0xE1 && c <= 0xEF) return {3, 0x80, 0xBF};
  if (c == 0xF0) return {4, 0x90, 0xBF};
  if (c >= 0xF1 && c <= 0xF3) return {4, 0x80, 0xBF};
  if (c == 0xF4) return {4, 0x80, 0x8F};  // nothing above U+10FFFF
  return {0, 0, 0};
}

void JsonWriter::Escaped(unsigned char c) {
  switch (c) {
    case '"': out_.Put("\\\""); return;
    case '\\': out_.Put("\\\\"); return;
    case '\b': out_.Put("\\b"); return;
    case '\f': out_.Put("\\f"); return;
    case '\n': out_.Put("\\n"); return;
    case '\r': out_.Put("\\r"); return;
    case '\t': out_.Put("\\t"); return;
    default: break;
  }
  constexpr char kHex[] = "0123456789abcdef";
  const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
  out_.Put(std::string_view(escape, sizeof escape));
}

void JsonWriter::String(std::string_view text) {
  out_.Put('"');
  std::size_t plain = 0;  // start of the bytes not yet written, all plain
  std::size_t i = 0;
  const auto flush = [&](std::size_t end) { out_.Put(text.substr(plain, end - plain)); };
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    if (c < 0x80) {
      flush(i);
      Escaped(c);
      plain = ++i;
      continue;
    }
    const Lead lead = LeadOf(c);
    std::size_t next = i + 1;
    bool whole = lead.length != 0;
    for (int k = 1; whole && k < lead.length; ++k, ++next) {
      const unsigned char low = k == 1 ? lead.low : 0x80;
      const unsigned char high = k == 1 ? lead.high : 0xBF;
      whole = next < text.size() && static_cast<unsigned char>(text[next]) >= low &&
              static_cast<unsigned char>(text[next]) <= high;
      if (!whole) break;
    }
    if (whole) {
      i = next;
      continue;
    }
    // The ill-formed piece: the lead byte alone, or the lead byte and the
    // continuation bytes that fit before the one that does not.
    flush(i);
    Replacement();
    i = lead.length == 0 ? i + 1 : next;
    plain = i;
  }
  flush(text.size());
  out_.Put('"');
}

// The drawn lines of a tree, as it is written (LF-ended), as an array of
// strings. Its rows hold digits, glyphs and "(1)" alone: nothing to escape.
class TreeLinesSink final : public TreeSink {
 public:
  explicit TreeLinesSink(SinkBuffer& out) : out_(out) { out_.Put('['); }

  void Write(std::string_view block) override {
    while (!block.empty()) {
      if (!in_line_) {
        out_.Put(first_ ? std::string_view("\"") : std::string_view(",\""));
        first_ = false;
        in_line_ = true;
      }
      const std::size_t end = block.find('\n');
      if (end == std::string_view::npos) {
        out_.Put(block);
        return;
      }
      out_.Put(block.substr(0, end));
      out_.Put('"');
      in_line_ = false;
      block.remove_prefix(end + 1);
    }
  }

  void Finish() { out_.Put(in_line_ ? std::string_view("\"]") : std::string_view("]")); }

 private:
  SinkBuffer& out_;
  bool first_ = true;
  bool in_line_ = false;
};

void WriteTreeLines(JsonWriter& json, const ReportTree& tree) {
  TreeLinesSink lines(json.out());
  tree.Write(lines, LineBreak::kLf);
  lines.Finish();
}

// Whether the citation at index i names a claim an earlier one names: by a
// look back over a few citations, by seen (filled as it goes) over many.
bool NamedBefore(const std::vector<Citation>& cites, std::size_t i, std::unordered_set<int>& seen) {
  constexpr std::size_t kFew = 16;
  if (cites.size() <= kFew) {
    for (std::size_t j = 0; j < i; ++j) {
      if (cites[j].claim == cites[i].claim) return true;
    }
    return false;
  }
  return !seen.insert(cites[i].claim).second;
}

void WriteClaim(JsonWriter& json, const Claim& claim, std::unordered_set<int>& seen) {
  json.Key("number", true);
  json.Number(claim.number);
  json.Key("kind");
  json.String(ClaimKindName(claim.kind));
  json.Key("cites");
  json.Raw("[");
  seen.clear();
  bool alternative = false;
  bool first = true;
  for (std::size_t i = 0; i < claim.cites.size(); ++i) {
    alternative = alternative || claim.cites[i].alternative;
    if (NamedBefore(claim.cites, i, seen)) continue;
    if (!first) json.Raw(",");
    first = false;
    json.Number(claim.cites[i].claim);
  }
  json.Raw("]");
  json.Key("alternative");
  json.Bool(alternative);
  json.Key("multiple_dependent");
  json.Bool(claim.multiple_dependent);
  json.Key("multi_multi");
  json.Bool(claim.multi_multi);
  json.Key("cites_multi_multi");
  json.Bool(claim.cites_multi_multi);
  json.Key("category_change");
  json.Bool(claim.category_change);
  json.Key("header");
  json.Span(claim.header_begin, claim.header_end);
  json.Key("body");
  json.Span(claim.body_begin, claim.body_end);
  json.Key("citations");
  json.Raw("[");
  for (std::size_t i = 0; i < claim.cites.size(); ++i) {
    const Citation& citation = claim.cites[i];
    json.Raw(i == 0 ? "{" : ",{");
    json.Key("claim", true);
    json.Number(citation.claim);
    json.Key("alternative");
    json.Bool(citation.alternative);
    json.Key("phrase");
    json.Span(citation.phrase_begin, citation.phrase_end);
    json.Raw("}");
  }
  json.Raw("]");
}

void WriteFinding(JsonWriter& json, const Finding& finding, std::string& message) {
  json.Key("code", true);
  json.String(finding.code);
  json.Key("claim");
  json.Number(finding.claim);
  json.Key("severity");
  json.String(SeverityName(finding.severity));
  json.Key("message");
  message.clear();
  AppendUtf8(message, finding.message);
  json.String(message);
  json.Key("phrase");
  if (finding.phrase_begin == finding.phrase_end) {
    json.Raw("null");
  } else {
    json.Span(finding.phrase_begin, finding.phrase_end);
  }
  json.Key("chain");
  json.Numbers(finding.chain);
}

void WriteCounts(JsonWriter& json, const ClaimCounts& counts, const std::vector<Finding>& findings) {
  const std::pair<std::string_view, std::uint64_t> before[] = {
      {"claims", counts.claims}, {"deleted", counts.deleted}, {"independent", counts.independent}};
  bool first = true;
  for (const auto& [key, value] : before) {
    json.Key(key, first);
    first = false;
    json.Number(value);
  }
  json.Key("independent_claims");
  json.Numbers(counts.independent_claims);
  const std::pair<std::string_view, std::uint64_t> after[] = {
      {"dependent", counts.dependent},
      {"multiple_dependent", counts.multiple_dependent},
      {"multi_multi", counts.multi_multi},
      {"cites_multi_multi", counts.cites_multi_multi},
      {"citations", counts.citations},
      {"unread_phrases", counts.unread_phrases},
      {"tree_rows", counts.exact_tree_rows},
      {"full_tree_rows", counts.full_tree_rows},
      {"combinations", counts.combinations}};
  for (const auto& [key, value] : after) {
    json.Key(key);
    json.Number(value);
  }
  std::uint64_t by_severity[3] = {0, 0, 0};
  for (const Finding& finding : findings) ++by_severity[static_cast<int>(finding.severity)];
  json.Key("errors");
  json.Number(by_severity[static_cast<int>(Severity::kError)]);
  json.Key("warnings");
  json.Number(by_severity[static_cast<int>(Severity::kWarning)]);
  json.Key("notes");
  json.Number(by_severity[static_cast<int>(Severity::kNote)]);
}

// {"line":…,"reasons":[{"rule":…,"label":…,"claims":[…],"codes":[…]}]}
void WriteVerdict(JsonWriter& json, const Verdict& verdict) {
  json.Raw("{");
  json.Key("line", true);
  json.String(verdict.line);
  json.Key("reasons");
  json.Raw("[");
  for (std::size_t i = 0; i < verdict.reasons.size(); ++i) {
    const VerdictReason& reason = verdict.reasons[i];
    json.Raw(i == 0 ? "{" : ",{");
    json.Key("rule", true);
    json.String(reason.rule);
    json.Key("label");
    json.String(reason.label);
    json.Key("claims");
    json.Numbers(reason.claims);
    json.Key("codes");
    json.Raw("[");
    for (std::size_t c = 0; c < reason.codes.size(); ++c) {
      if (c > 0) json.Raw(",");
      json.String(reason.codes[c]);
    }
    json.Raw("]}");
  }
  json.Raw("]}");
}

// YYYY-MM-DD: years of four digits, months and days of two.
std::string DateText(const FilingDate& date) {
  const auto two = [](unsigned n) { return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)}; };
  const auto year = static_cast<unsigned>(static_cast<int>(date.year()));
  return two(year / 100) + two(year % 100) + "-" + two(static_cast<unsigned>(date.month())) + "-" +
         two(static_cast<unsigned>(date.day()));
}

void WriteOfficeCounts(JsonWriter& json, const OfficeCounts& counts) {
  const std::pair<std::string_view, std::uint64_t> numbers[] = {{"claims", counts.claims},
                                                                {"independent", counts.independent},
                                                                {"claims_over", counts.claims_over},
                                                                {"independent_over", counts.independent_over}};
  bool first = true;
  for (const auto& [key, value] : numbers) {
    json.Key(key, first);
    first = false;
    json.Number(value);
  }
  json.Key("multiple_dependent_fee");
  json.Raw(counts.multiple_dependent_fee ? "true" : "false");
}

}  // namespace

void WriteReportJson(const ClaimsReport& report, std::string_view input, TreeSink& sink) {
  JsonWriter json(sink);
  json.Raw("{\"claims\":[");
  std::unordered_set<int> seen;
  for (std::size_t i = 0; i < report.claims.size(); ++i) {
    json.Raw(i == 0 ? "{" : ",{");
    WriteClaim(json, report.claims[i], seen);
    json.Raw("}");
  }
  json.Raw("],\"findings\":[");
  std::string message;
  for (std::size_t i = 0; i < report.findings.size(); ++i) {
    json.Raw(i == 0 ? "{" : ",{");
    WriteFinding(json, report.findings[i], message);
    json.Raw("}");
  }
  json.Raw("],\"counts\":{");
  WriteCounts(json, report.counts, report.findings);
  json.Raw("},\"language\":");
  json.String(LanguageCode(report.language));
  json.Raw(",\"office\":");
  json.String(OfficeCode(report.office));
  json.Raw(",\"office_counts\":{");
  WriteOfficeCounts(json, report.office_counts);
  json.Raw("},\"tree\":");
  WriteTreeLines(json, report.exact_tree);
  json.Raw(",\"full_tree\":");
  WriteTreeLines(json, report.full_tree);
  json.Raw(",\"offsets\":\"utf-16\"");
  if (report.filed) {
    json.Key("filed");
    json.String(DateText(*report.filed));
  }
  json.Key("verdict");
  WriteVerdict(json, MakeVerdict(report));
  if (!input.empty()) {
    json.Key("input");
    json.String(input);
  }
  if (!report.exact_tree_error.empty()) {
    json.Key("tree_error");
    json.String(ToUtf8(report.exact_tree_error));
  }
  if (!report.full_tree_error.empty()) {
    json.Key("full_tree_error");
    json.String(ToUtf8(report.full_tree_error));
  }
  json.Raw("}");
  json.out().Finish();
}

std::string ReportJson(const ClaimsReport& report, std::string_view input) {
  StringSink sink;
  WriteReportJson(report, input, sink);
  return std::move(sink.text);
}

std::string FailureJson(std::string_view input, std::string_view message) {
  StringSink sink;
  {
    JsonWriter json(sink);
    json.Raw("{");
    json.Key("input", true);
    json.String(input);
    json.Key("error");
    json.String(message);
    json.Raw("}");
    json.out().Finish();
  }
  return std::move(sink.text);
}

}  // namespace zelkit
