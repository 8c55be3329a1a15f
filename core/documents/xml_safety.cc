// Entities are never expanded (the XML reader leaves every reference but the
// five predefined ones as written), and a document that declares any is
// refused outright: it cannot be read as written, and no entity bomb gets in.
#include <cctype>
#include <string>
#include <string_view>

#include "documents/document_parts.h"
#include "zelkit/zelkit.h"

namespace zelkit::documents {

void RefuseEntityDeclarations(std::string_view bytes, std::string_view document_name) {
  // Four-byte encodings (UCS-4) and EBCDIC would hide a declaration from the
  // search below; no document this reads is written in them.
  for (const std::string_view start :
       {std::string_view("\0\0\0<", 4), std::string_view("<\0\0\0", 4), std::string_view("\0\0<\0", 4),
        std::string_view("\0<\0\0", 4), std::string_view("\0\0\xFE\xFF", 4),
        std::string_view("\xFF\xFE\0\0", 4), std::string_view("\x4C\x6F\xA7\x94", 4)}) {
    if (bytes.starts_with(start)) {
      Refuse(document_name,
             "の文字コード（UCS-4 か EBCDIC）は読めません。UTF-8 で書き出した文書を読み込んでください");
    }
  }
  // In UTF-8 and in either order of UTF-16.
  constexpr std::string_view kDeclaration = "<!ENTITY";
  std::string little_endian;
  std::string big_endian;
  for (const char c : kDeclaration) {
    little_endian += {c, '\0'};
    big_endian += {'\0', c};
  }
  if (bytes.find(kDeclaration) == std::string_view::npos &&
      bytes.find(little_endian) == std::string_view::npos &&
      bytes.find(big_endian) == std::string_view::npos) {
    return;
  }
  Refuse(document_name,
         "は実体宣言（<!ENTITY>）を含みます。実体は安全のため展開しないので、この文書は読めません。"
         "実体を使わずに書き出した文書を読み込んでください");
}

}  // namespace zelkit::documents

namespace zelkit::documents {
namespace {

// The encoding the XML declaration names, lowercased; "" without one.
std::string DeclaredXmlEncoding(std::string_view bytes) {
  if (!bytes.starts_with("<?xml")) return {};
  const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
  const std::size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return {};
  const std::size_t open = declaration.find_first_of("\"'", at);
  if (open == std::string_view::npos) return {};
  const std::size_t close = declaration.find(declaration[open], open + 1);
  if (close == std::string_view::npos) return {};
  std::string name(declaration.substr(open + 1, close - open - 1));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

bool IsUtf16(std::string_view bytes) {
  return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
         bytes.starts_with(std::string_view("\0<", 2)) || bytes.starts_with(std::string_view("<\0", 2));
}

// The XML reader writes a character reference to U+0000 (&#0;, &#x00;) as
// a zero byte, which ends the text it stands in: whatever follows in that
// paragraph, citations included, would be lost without a word. Such
// references, and zero bytes themselves, become U+FFFD, which the checks
// name as a character that could not be read.
std::string WithoutNulCharacters(std::string xml) {
  std::string out;
  out.reserve(xml.size());
  for (std::size_t i = 0; i < xml.size(); ++i) {
    if (xml[i] == '\0') {
      out += "\xEF\xBF\xBD";
      continue;
    }
    if (xml[i] == '&' && i + 2 < xml.size() && xml[i + 1] == '#') {
      std::size_t j = i + 2;
      const bool hex = xml[j] == 'x' || xml[j] == 'X';
      if (hex) ++j;
      const std::size_t digits = j;
      while (j < xml.size() && xml[j] == '0') ++j;
      if (j > digits && j < xml.size() && xml[j] == ';') {
        out += "&#xFFFD;";
        i = j;
        continue;
      }
    }
    out += xml[i];
  }
  return out;
}

}  // namespace

std::string XmlInUnicode(std::string_view bytes, std::string_view document_name) {
  const std::string encoding = DeclaredXmlEncoding(bytes);
  const bool shift_jis = encoding == "shift_jis" || encoding == "shift-jis" || encoding == "sjis" ||
                         encoding == "x-sjis" || encoding == "windows-31j" || encoding == "cp932";
  if (!shift_jis) return IsUtf16(bytes) ? std::string(bytes) : WithoutNulCharacters(std::string(bytes));
  try {
    return WithoutNulCharacters(ToUtf8(DecodeInput(bytes, InputEncoding::kCp932).text));
  } catch (const DecodeError& error) {
    Refuse(document_name, std::string("は Shift_JIS と宣言していますが、読めないバイトがあります（") +
                              error.what() + "）。文書をそのまま読み込んでください");
  }
}

void RefuseDeepNesting(std::string_view document_name) {
  Refuse(document_name, "は要素の入れ子が " + std::to_string(kDeepestElement) +
                            " 段より深く、読めません。文書をそのまま読み込んでください");
}

}  // namespace zelkit::documents
