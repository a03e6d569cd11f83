#pragma once

#include <QString>

class QColor;
class QFont;

namespace Orvan {
namespace Util {
class CheckedFileBatch;
}
namespace Persistence {

// The small text pieces and the file writing that the web site's pages share.
namespace WebsitePageWriter {

// The content-type line of every page, naming UTF-8.
QString metaLine();
// Writes the text as UTF-8 as one whole file among the site's files; throws
// Util::Exception when the file cannot be written, so that a site is never left with pages
// silently missing.
void writeFile(Util::CheckedFileBatch &files, const QString &path, const QString &text);
// The HTML without what would run in a browser: script elements, "on…" event attributes
// and "javascript:" addresses. Header, footer and idea texts come from documents that
// may have been made by someone else.
QString withoutActiveContent(const QString &html);
// "font-family:…;font-size:…pt;" and so on for a span's style attribute; the colour
// only when valid.
QString fontStyle(const QFont &font, const QColor &colour);
// Qt's weight (0 to 99) as the CSS weight (100 to 900) a browser reads.
int cssWeight(int qtWeight);

} // namespace WebsitePageWriter
} // namespace Persistence
} // namespace Orvan
