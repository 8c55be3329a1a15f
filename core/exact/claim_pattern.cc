#include "exact/claim_pattern.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <array>

namespace zelkit {

namespace {

struct CodeDeleter {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

Text EngineMessage(int error_code) {
  std::array<PCRE2_UCHAR, 256> buffer{};
  const int length = pcre2_get_error_message(error_code, buffer.data(), buffer.size());
  Text message = u"PCRE2: ";
  if (length > 0) {
    message.append(buffer.begin(), buffer.begin() + length);
  }
  return message;
}

const PCRE2_UCHAR* CodeUnits(TextView text) {
  return reinterpret_cast<const PCRE2_UCHAR*>(text.data());
}

}  // namespace

struct ClaimReferencePattern::Compiled {
  const pcre2_code* code = nullptr;
  std::unique_ptr<pcre2_match_data, MatchDataDeleter> match_data;
};

namespace {

// The pattern is compiled without PCRE2_UTF: in the 16-bit library every code
// unit is then one character. Every character the pattern can match is a
// single BMP code unit, so the matches are those of Unicode mode, while a lone
// surrogate pasted into the text is just another character: it can neither
// make a match fail with a UTF error nor hide a reference next to it.
std::unique_ptr<pcre2_code, CodeDeleter> Compile() {
  int error_code = 0;
  PCRE2_SIZE error_offset = 0;
  std::unique_ptr<pcre2_code, CodeDeleter> code(
      pcre2_compile(CodeUnits(ClaimReferencePattern::kSource), ClaimReferencePattern::kSource.size(), 0,
                    &error_code, &error_offset, nullptr));
  if (!code) throw AnalysisError(EngineMessage(error_code));
  // The JIT is a speed-up only; where it is not available the interpreter runs.
  pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);
  return code;
}

// Compiled once for the process, not for each run: a collection of
// thousands of small texts would otherwise spend most of its time compiling
// (and mapping the JIT's code). The compiled pattern is never changed once
// made, so every thread may match with it, each with its own match data. A
// compilation that throws is tried again by the next run.
const pcre2_code* SharedCode() {
  static const std::unique_ptr<pcre2_code, CodeDeleter> code = Compile();
  return code.get();
}

}  // namespace

ClaimReferencePattern::ClaimReferencePattern() : compiled_(std::make_unique<Compiled>()) {
  compiled_->code = SharedCode();
  compiled_->match_data.reset(pcre2_match_data_create_from_pattern(compiled_->code, nullptr));
  if (!compiled_->match_data) throw std::bad_alloc();
}

ClaimReferencePattern::~ClaimReferencePattern() = default;

std::optional<TextView> ClaimReferencePattern::NextMatch(TextView line,
                                                         std::size_t& from) {
  if (from > line.size()) return std::nullopt;
  // Every match holds 請求項 at its start or right behind its "【", so no
  // match starts before the next 請求項 less one: the engine may start there.
  // This only saves it trying every position of the text in between.
  const std::size_t claim_word = line.find(kClaimWord, from);
  if (claim_word == TextView::npos) return std::nullopt;
  const std::size_t start =
      claim_word > from && line[claim_word - 1] == kClaimHeaderMark[0] ? claim_word - 1 : claim_word;
  const int rc = pcre2_match(compiled_->code, CodeUnits(line), line.size(), start, 0,
                             compiled_->match_data.get(), nullptr);
  if (rc == PCRE2_ERROR_NOMATCH) return std::nullopt;
  if (rc < 0) throw AnalysisError(EngineMessage(rc));
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(compiled_->match_data.get());
  const std::size_t begin = ovector[0];
  const std::size_t end = ovector[1];
  // Every match holds 請求項, so it is never empty; the guard keeps a loop over
  // matches finite whatever the pattern.
  from = end > begin ? end : end + 1;
  return line.substr(begin, end - begin);
}

}  // namespace zelkit
