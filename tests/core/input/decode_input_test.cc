#include "zelkit/zelkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/error_of.h"
#include "support/seeded_random.h"
#include "support/test_texts.h"

namespace zelkit {
namespace {

using testing::ErrorOf;
using testing::SeededRandom;
using testing::Utf16Bytes;

const std::string kUtf8Bom = "\xEF\xBB\xBF";
const std::string kUtf16LeBom = "\xFF\xFE";
const std::string kUtf16BeBom = "\xFE\xFF";
const std::string kClaimWordCp932 = "\x90\xBF\x8B\x81\x8D\x80";  // 請求項

TEST(DecodeInput, ReadsEveryEncodingAndDropsTheByteOrderMark) {
  struct Case {
    const char* why;
    std::string bytes;
    InputEncoding requested;
    Text text;
    InputEncoding used;
  };
  const Case cases[] = {
      // Detected
      {"empty", "", InputEncoding::kDetect, u"", InputEncoding::kUtf8},
      {"ASCII", "ab 1", InputEncoding::kDetect, u"ab 1", InputEncoding::kUtf8},
      {"UTF-8", "【請求項１】", InputEncoding::kDetect, u"【請求項１】", InputEncoding::kUtf8},
      {"UTF-8 with BOM", kUtf8Bom + "請求項", InputEncoding::kDetect, u"請求項",
       InputEncoding::kUtf8},
      {"UTF-8 BOM alone", kUtf8Bom, InputEncoding::kDetect, u"", InputEncoding::kUtf8},
      {"UTF-16LE with BOM", kUtf16LeBom + Utf16Bytes(u"請求項1", false), InputEncoding::kDetect,
       u"請求項1", InputEncoding::kUtf16Le},
      {"UTF-16BE with BOM", kUtf16BeBom + Utf16Bytes(u"請求項1", true), InputEncoding::kDetect,
       u"請求項1", InputEncoding::kUtf16Be},
      {"CP932", kClaimWordCp932, InputEncoding::kDetect, u"請求項", InputEncoding::kCp932},
      // CP932, not glibc's SHIFT_JIS: 0x5C is a backslash, not a yen sign;
      // 0x8160 is the fullwidth tilde U+FF5E that ranges use; the Windows
      // extensions (0x8740 ①) exist.
      {"CP932 as Windows writes it", "\\\x81\x60\x87\x40" + kClaimWordCp932,
       InputEncoding::kDetect, u"\\～①請求項", InputEncoding::kCp932},
      {"outside the BMP in UTF-8", "\xF0\x9F\x98\x80", InputEncoding::kDetect, u"\U0001F600",
       InputEncoding::kUtf8},
      {"NUL bytes are text", std::string("a\0b", 3), InputEncoding::kDetect,
       std::u16string(u"a\0b", 3), InputEncoding::kUtf8},
      // UTF-8 is read without iconv where it is well-formed: the first and
      // last character of every sequence length, and around the surrogates.
      {"UTF-8 sequence bounds",
       std::string("\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF"
                   "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"),
       InputEncoding::kUtf8, u"\u007F\u0080\u07FF\u0800\uD7FF\uE000\uFFFF\U00010000\U0010FFFF",
       InputEncoding::kUtf8},

      // Named: no detection, but the BOM of that encoding still goes
      {"UTF-16LE without BOM", Utf16Bytes(u"請求項", false), InputEncoding::kUtf16Le, u"請求項",
       InputEncoding::kUtf16Le},
      {"UTF-16BE without BOM", Utf16Bytes(u"請求項", true), InputEncoding::kUtf16Be, u"請求項",
       InputEncoding::kUtf16Be},
      {"UTF-8 named, with BOM", kUtf8Bom + "請求項", InputEncoding::kUtf8, u"請求項",
       InputEncoding::kUtf8},
      {"CP932 named for ASCII", "ab", InputEncoding::kCp932, u"ab", InputEncoding::kCp932},
  };
  for (const auto& c : cases) {
    const DecodedInput decoded = DecodeInput(c.bytes, c.requested);
    EXPECT_EQ(decoded.text, c.text) << c.why;
    EXPECT_EQ(decoded.encoding, c.used) << c.why;
  }
}

// UTF-8 is counted, then read without iconv: runs of ASCII and of longer
// characters of every length, beside each other, read as their UTF-16; one
// byte that cannot be there anywhere in them is an error at the start of
// the character it breaks.
TEST(DecodeInput, Utf8OfAnyMixIsReadAsItsUtf16) {
  const char32_t characters[] = {U'a', U'1', U'\n', U'\u00E9', U'\u3010', U'\u8ACB', U'\uFF11',
                                 U'\U0001F600', U'\U00020B9F'};
  SeededRandom random(1218);
  for (int round = 0; round < 5000; ++round) {
    std::string bytes;
    Text expected;
    std::vector<std::size_t> starts;  // of every character
    for (auto k = random.Between(0, 40); k > 0; --k) {
      const char32_t c = characters[random.Index(std::size(characters))];
      for (auto run = random.Chance(30) ? random.Between(2, 12) : 1; run > 0; --run) {
        starts.push_back(bytes.size());
        if (c < 0x80) {
          bytes += static_cast<char>(c);
        } else if (c < 0x800) {
          bytes += static_cast<char>(0xC0 | (c >> 6));
          bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
          bytes += static_cast<char>(0xE0 | (c >> 12));
          bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
          bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
          bytes += static_cast<char>(0xF0 | (c >> 18));
          bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
          bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
          bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
        if (c < 0x10000) {
          expected += static_cast<char16_t>(c);
        } else {
          expected += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
          expected += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
      }
    }
    // A byte that begins nothing, or a three-byte character written as a
    // surrogate or in an overlong form, wherever it falls in a run.
    if (random.Chance(20) && !bytes.empty()) {
      const auto at = static_cast<std::size_t>(random.Index(bytes.size()));
      std::size_t broken = *(std::upper_bound(starts.begin(), starts.end(), at) - 1);
      const auto three_byte = [&](std::size_t start) {
        return static_cast<unsigned char>(bytes[start]) >= 0xE0 && static_cast<unsigned char>(bytes[start]) < 0xF0;
      };
      if (three_byte(broken) && random.Chance(50)) {
        bytes.replace(broken, 3, random.Chance(50) ? "\xED\xA0\x80" : "\xE0\x9F\xBF");
      } else {
        bytes[at] = '\xFF';
      }
      const auto error = ErrorOf<DecodeError>([&] { DecodeInput(bytes, InputEncoding::kUtf8); });
      ASSERT_TRUE(error) << "round " << round;
      EXPECT_EQ(error->byte_offset(), broken) << "round " << round;
      continue;
    }
    ASSERT_EQ(DecodeInput(bytes, InputEncoding::kUtf8).text, expected) << "round " << round;
  }
}

TEST(DecodeInput, InvalidBytesAreAnErrorWithTheirOffset) {
  struct Case {
    std::string bytes;
    InputEncoding encoding;
    std::size_t offset;  // from the first byte of the input, BOM included
    std::string message;
  };
  const Case cases[] = {
      // Detection tries UTF-8, then CP932, and names both when neither fits.
      {"ab\xFF" "cd", InputEncoding::kDetect, 2,
       "UTF-8 としても CP932 としても読めないバイトがあります：UTF-8 では先頭から 2 バイトの位置（FF 63 64）、"
       "CP932 では先頭から 2 バイトの位置（FF 63 64）"},
      {kClaimWordCp932 + "\x81\x20", InputEncoding::kDetect, 6,
       "UTF-8 としても CP932 としても読めないバイトがあります：UTF-8 では先頭から 0 バイトの位置（90 BF 8B 81）、"
       "CP932 では先頭から 6 バイトの位置（81 20）"},
      // A BOM settles the encoding: no second guess.
      {kUtf8Bom + "ab\xFF", InputEncoding::kDetect, 5, "UTF-8 として読めないバイトがあります：先頭から 5 バイトの位置（FF）"},
      {kUtf8Bom + "ab\xE8\x80", InputEncoding::kDetect, 5,
       "UTF-8 として読めないバイトがあります：先頭から 5 バイトの位置（E8 80、入力の終わりで途切れています）"},
      {kUtf16LeBom + Utf16Bytes(u"a\xD800" u"b", false),
       InputEncoding::kDetect, 4, "UTF-16LE として読めないバイトがあります：先頭から 4 バイトの位置（00 D8 62 00）"},
      {kUtf16BeBom + Utf16Bytes(u"ab", true) + "x", InputEncoding::kDetect, 6,
       "UTF-16BE として読めないバイトがあります：先頭から 6 バイトの位置（78、入力の終わりで途切れています）"},
      // Named encodings
      {"ab\xC0\x80", InputEncoding::kUtf8, 2, "UTF-8 として読めないバイトがあります：先頭から 2 バイトの位置（C0 80）"},
      {"a\xED\xA0\x80", InputEncoding::kUtf8, 1, "UTF-8 として読めないバイトがあります：先頭から 1 バイトの位置（ED A0 80）"},
      {"a\xE0\x9F\xBF", InputEncoding::kUtf8, 1, "UTF-8 として読めないバイトがあります：先頭から 1 バイトの位置（E0 9F BF）"},
      {"a\xF0\x8F\xBF\xBF", InputEncoding::kUtf8, 1,
       "UTF-8 として読めないバイトがあります：先頭から 1 バイトの位置（F0 8F BF BF）"},
      {"a\xF4\x90\x80\x80", InputEncoding::kUtf8, 1,
       "UTF-8 として読めないバイトがあります：先頭から 1 バイトの位置（F4 90 80 80）"},
      {"ab\x80", InputEncoding::kCp932, 2, "CP932 として読めないバイトがあります：先頭から 2 バイトの位置（80）"},
      {"a\x90", InputEncoding::kCp932, 1,
       "CP932 として読めないバイトがあります：先頭から 1 バイトの位置（90、入力の終わりで途切れています）"},
      {Utf16Bytes(u"a\xDC00", false), InputEncoding::kUtf16Le, 2,
       "UTF-16LE として読めないバイトがあります：先頭から 2 バイトの位置（00 DC）"},
  };
  for (const auto& c : cases) {
    const auto error = ErrorOf<DecodeError>([&] { DecodeInput(c.bytes, c.encoding); });
    ASSERT_TRUE(error) << "no error for " << c.message;
    EXPECT_EQ(error->byte_offset(), c.offset) << c.message;
    EXPECT_EQ(error->what(), c.message);
  }
}

}  // namespace
}  // namespace zelkit
