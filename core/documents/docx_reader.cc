// A Word document: a zip archive whose body is word/document.xml. The
// archive is untrusted: the body's expanded size counts against the limit
// before it is expanded, and expansion stops at the limit whatever the
// archive's headers say. Entry names are only looked up, never used as paths.
#include <zip.h>
#include <zip_library.h>

#include <pugixml.hpp>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "documents/document_parts.h"
#include "zelkit/documents.h"

namespace zelkit::documents {
namespace {

constexpr std::string_view kBodyEntry = "word/document.xml";

// What every damaged archive is told.
constexpr std::string_view kDamaged =
    "は壊れていて Word 文書（.docx）として読めません。Word などで開けるか確かめ、"
    ".docx として保存し直してから、もう一度読み込んでください";

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip->discard(archive); }
  const ZipLibrary* zip;
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// Word documents that Office encrypts, and the old .doc, are OLE compound
// files, not zip archives.
bool IsCompoundFile(std::string_view bytes) {
  return bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

void RefuseNonArchive(std::string_view bytes, std::string_view name) {
  if (IsCompoundFile(bytes)) {
    Refuse(name,
           "はパスワードで保護された文書か、古い形式（.doc）の文書です。パスワードを外し、"
           "Word 文書（.docx）として保存し直してから、もう一度読み込んでください");
  }
  if (!bytes.starts_with("PK\x03\x04")) {
    Refuse(name,
           "は Word 文書（.docx）ではありません（ZIP 形式ではありません）。ファイルの種類を"
           "確かめてください");
  }
}

Archive OpenArchive(const ZipLibrary& zip, std::string_view bytes, std::string_view name) {
  zip_error_t error;
  zip.error_init(&error);
  zip_source_t* source = zip.source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip.error_fini(&error);
  if (source == nullptr) throw std::bad_alloc();
  zip.error_init(&error);
  zip_t* archive = zip.open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  zip.error_fini(&error);
  if (archive == nullptr) {
    zip.source_free(source);
    Refuse(name, kDamaged);
  }
  return Archive(archive, ArchiveCloser{&zip});
}

[[noreturn]] void RefuseLargeBody(std::string_view name, std::uint64_t limit) {
  Refuse(name, "の本文は展開すると " + std::to_string(limit) +
                   " バイトの上限を超えます。請求の範囲だけの文書にしてから、もう一度読み込んでください");
}

// The body's bytes, expanded up to limit and no further.
std::string ReadBody(const ZipLibrary& zip, zip_t* archive, std::string_view name,
                     std::uint64_t limit) {
  const zip_int64_t index = zip.name_locate(archive, std::string(kBodyEntry).c_str(), 0);
  if (index < 0) {
    Refuse(name,
           "に本文（word/document.xml）がありません。Word 文書（.docx）か確かめてください");
  }
  zip_stat_t stat;
  zip.stat_init(&stat);
  if (zip.stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
    Refuse(name, kDamaged);
  }
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
    Refuse(name, "は暗号化されています。パスワードを外して保存し直してから、もう一度読み込んでください");
  }
  if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > limit) RefuseLargeBody(name, limit);
  const ZipEntry entry(zip.fopen_index(archive, static_cast<zip_uint64_t>(index), 0), ZipEntryCloser{&zip});
  if (!entry) Refuse(name, kDamaged);
  std::string body;
  switch (ReadZipEntry(zip, entry.get(), limit, body)) {
    case EntryRead::kRead: return body;
    case EntryRead::kTooLarge: RefuseLargeBody(name, limit);
    case EntryRead::kDamaged: break;  // also a wrong checksum
  }
  Refuse(name, kDamaged);
}

// The parts of a body that hold no claims text: deleted text of tracked
// changes, field codes, pictures and their text boxes.
bool IsSkipped(std::string_view name) {
  return name == "w:del" || name == "w:delText" || name == "w:instrText" || name == "w:drawing" ||
         name == "w:pict";
}

class BodyWriter {
 public:
  BodyWriter(std::string_view name, std::uint64_t limit) : name_(name), out_(name, limit) {}

  void Write(const pugi::xml_node& node, int depth) {
    if (depth > kDeepestElement) RefuseDeepNesting(name_);
    for (const pugi::xml_node& child : node.children()) {
      if (child.type() == pugi::node_element) WriteElement(child, depth);
    }
  }

  std::string Take() { return out_.Take(); }

 private:
  void WriteElement(const pugi::xml_node& element, int depth) {
    const std::string_view name = element.name();
    if (name == "w:tbl") {
      out_.Append(ObjectTag("表", std::to_string(++tables_)));
    } else if (name == "m:oMath" || name == "m:oMathPara" || name == "w:object") {
      out_.Append(ObjectTag("数", std::to_string(++formulas_)));
    } else if (IsSkipped(name)) {
    } else if (name == "w:t") {
      out_.Append(element.text().get());
    } else if (name == "w:tab") {
      out_.Append('\t');
    } else if (name == "w:br" || name == "w:cr") {
      out_.Append('\n');
    } else {
      Write(element, depth + 1);
      if (name == "w:p") out_.Append('\n');
    }
  }

  std::string_view name_;
  BoundedText out_;
  int tables_ = 0;
  int formulas_ = 0;
};

std::string BodyText(std::string_view body, std::string_view name, std::uint64_t limit) {
  RefuseEntityDeclarations(body, name);
  const std::string unicode = XmlInUnicode(body, name);
  pugi::xml_document document;
  // Whitespace-only text is the file's layout; the text of w:t keeps its own.
  const pugi::xml_parse_result parsed = document.load_buffer(
      unicode.data(), unicode.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
      pugi::encoding_auto);
  if (!parsed) {
    Refuse(name, "の本文（word/document.xml）は XML として壊れています。Word などで開けるか確かめ、"
                 "保存し直してから、もう一度読み込んでください");
  }
  BodyWriter writer(name, limit);
  writer.Write(document, 0);
  return writer.Take();
}

}  // namespace

std::string ReadDocxText(std::string_view bytes, std::string_view name,
                         const DocumentLimits& limits) {
  RefuseNonArchive(bytes, name);
  const ZipLibrary* zip = OpenZipLibrary();
  if (zip == nullptr) throw ArchiveError(name, ArchiveProblem::kNoLibrary);
  const Archive archive = OpenArchive(*zip, bytes, name);
  const std::string body = ReadBody(*zip, archive.get(), name, limits.max_text_bytes);
  return BodyText(body, name, limits.max_text_bytes);
}

}  // namespace zelkit::documents
