// The run: the stages in order, and the error classes every stage throws.
#include <string>

#include "draw/write_claim_tree.h"
#include "exact/claim_pattern.h"
#include "exact/prepare.h"
#include "exact/records.h"
#include "exact/scan.h"
#include "text/text.h"
#include "tree/claim_dependents.h"
#include "zelkit/zelkit.h"

namespace zelkit {

namespace {

Text ConvertErrorMessage(const Text& offending_text) {
  return u"'" + offending_text + u"' は整数ではありません";
}

}  // namespace

AnalysisError::AnalysisError(const Text& message)
    : std::runtime_error(ToUtf8(message)), message_(message) {}

EConvertError::EConvertError(const Text& offending_text)
    : AnalysisError(ConvertErrorMessage(offending_text)), offending_text_(offending_text) {}

namespace {

Text InputTooLargeMessage(std::uint64_t size, std::uint64_t limit, std::u16string_view advice) {
  Text message = u"入力が大きすぎます: ";
  if (size == 0) {
    message += u"上限の " + CountText(limit) + u" バイトを超えます。";
  } else {
    message += CountText(size) + u" バイトあります (上限 " + CountText(limit) + u" バイト)。";
  }
  return message += advice;
}

// Its start, an ellipsis and its length.
Text ShortenedQuote(const Text& quote) {
  if (quote.size() <= kLongestQuote) return quote;
  return quote.substr(0, kLongestQuote / 2) + u"…(" + CountText(quote.size()) + u" 文字)";
}

}  // namespace

InputTooLargeError::InputTooLargeError(std::uint64_t size, std::uint64_t limit,
                                       std::u16string_view advice)
    : AnalysisError(InputTooLargeMessage(size, limit, advice)) {}

Text DisplayMessage(const AnalysisError& error) {
  if (const auto* convert_error = dynamic_cast<const EConvertError*>(&error)) {
    return ConvertErrorMessage(ShortenedQuote(convert_error->offending_text()));
  }
  return error.message();
}

namespace {

// Each line is prepared as the scan reaches it: the prepared text is never
// held whole.
ReferenceList ReadReferences(const Text& input_text, const AnalysisLimits& limits,
                             RangeForm form) {
  ClaimReferencePattern pattern;
  return ScanClaimText(input_text, pattern, limits, form);
}

}  // namespace

DependencyRecords AnalyseDependencies(const Text& input_text, const AnalysisLimits& limits) {
  return BuildDependencyRecords(ReadReferences(input_text, limits, RangeForm::kWrittenOut));
}

namespace {

// The tree of a run, measured and within the limits, ready to be drawn. The
// index is read straight from the reference list, its ranges compact: the
// records, and the numbers a range stands for, are never written.
struct MeasuredTree {
  ClaimDependents dependents;
  TreeSize size;
};

MeasuredTree AnalyseTree(const Text& input_text, const AnalysisLimits& limits) {
  MeasuredTree tree{
      ClaimDependents::FromReferenceList(ReadReferences(input_text, limits, RangeForm::kCompact)),
      {}};
  tree.size = MeasureTree(tree.dependents);
  CheckTreeSize(tree.size, limits);
  return tree;
}

}  // namespace

// The tree is drawn straight from the walk; DrawClaimTree(BuildTreeRows(…))
// gives the same text by way of the row list.
Text RunAnalysis(const Text& input_text, const AnalysisLimits& limits) {
  const MeasuredTree tree = AnalyseTree(input_text, limits);
  return DrawTreeText(tree.dependents, tree.size);
}

std::string RunAnalysisUtf8(const Text& input_text, const AnalysisLimits& limits) {
  const MeasuredTree tree = AnalyseTree(input_text, limits);
  return DrawTreeUtf8(tree.dependents, tree.size);
}

void WriteAnalysis(const Text& input_text, TreeSink& sink, LineBreak line_break,
                   const AnalysisLimits& limits) {
  const MeasuredTree tree = AnalyseTree(input_text, limits);
  WriteTreeUtf8(tree.dependents, line_break, sink);
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  const auto put = [&out](std::uint32_t c, int bits, std::uint32_t lead) {
    out.push_back(static_cast<char>(lead | (c >> bits)));
    for (bits -= 6; bits >= 0; bits -= 6) {
      out.push_back(static_cast<char>(0x80 | ((c >> bits) & 0x3F)));
    }
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      put(c, 6, 0xC0);
    } else if (c < 0x10000) {
      put(c, 12, 0xE0);
    } else {
      put(c, 18, 0xF0);
    }
  }
  return out;
}

}  // namespace zelkit
