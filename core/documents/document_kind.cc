// What every front end knows of documents, the page included: their kinds
// by name, and what the page says of those it leaves to the window and the
// tool.
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "zelkit/documents.h"

namespace zelkit {
namespace {

constexpr std::array<std::pair<std::string_view, DocumentKind>, 4> kKindNames = {{
    {"text", DocumentKind::kText},
    {"docx", DocumentKind::kDocx},
    {"html", DocumentKind::kHtml},
    {"xml", DocumentKind::kXml},
}};

}  // namespace

DocumentKind DocumentKindOfName(std::string_view file_name) {
  const std::size_t dot = file_name.rfind('.');
  if (dot == std::string_view::npos) return DocumentKind::kText;
  std::string extension(file_name.substr(dot + 1));
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == "docx") return DocumentKind::kDocx;
  if (extension == "html" || extension == "htm") return DocumentKind::kHtml;
  if (extension == "xml") return DocumentKind::kXml;
  return DocumentKind::kText;
}

std::optional<DocumentKind> DocumentKindNamed(std::string_view name) {
  const auto* found = std::find_if(kKindNames.begin(), kKindNames.end(),
                                   [name](const auto& known) { return known.first == name; });
  if (found == kKindNames.end()) return std::nullopt;
  return found->second;
}

std::string_view DocumentKindName(DocumentKind kind) {
  for (const auto& [name, known] : kKindNames) {
    if (known == kind) return name;
  }
  return "text";
}

Text UndecodableDocumentMessage(std::u16string_view document_name) {
  return u"「" + Text(document_name) +
         u"」は UTF-8 としても Shift_JIS（CP932）としても読めないため、読み込めません。請求の範囲を"
         u"書いたテキストファイルであれば、UTF-8 か Shift_JIS で保存し直してから読み込んでください";
}

}  // namespace zelkit
