#pragma once

#include <QString>

namespace Orvan {
namespace Office {

class WordDocumentModel;

// Opens an HTML file into a Word stand-in document, as Word's "Open" does with a web page:
// headings become heading paragraphs, bold, italic and underlined runs keep their look, and
// pictures become linked inline pictures (read from their files in the page's folder or below
// it; pictures elsewhere are left out).
class WordHtmlReader
{
public:
    // Empty on success, else the reason.
    static QString read(const QString &path, WordDocumentModel *model);
};

} // namespace Office
} // namespace Orvan
