#pragma once

#include <QString>

namespace Orvan {
namespace Office {

struct WordDocument;

// Writes a Word stand-in document as a .docx package: paragraphs with built-in styles, runs,
// fields with their results worked out (caption numbers, cross references, citations, the
// bibliography, tables of contents and figures), bookmarks, inline pictures, the bibliography
// sources as custom XML, and the request to update fields on opening.
class DocxWriter
{
public:
    // Empty on success, else the reason. A failed write leaves an existing file whole.
    static QString write(const WordDocument &document, const QString &path);
    // The main part alone (for the benchmark and tests).
    static QByteArray documentXml(const WordDocument &document);
};

} // namespace Office
} // namespace Orvan
