/*
 * Writes a document as a set of linked web pages: one for each idea that sitePageNames() lists,
 * and a map page that leads to them. exportToFile() calls exportSite(), which reads the style's
 * switches, writes pictures and files if wanted, settles the page names and then writes the pages.
 * Links between ideas have the form "#{id}" and are resolved through m_pageNames, so that table
 * must be full before a link is rewritten. With frames the requested file holds the frameset and
 * the map gets a file of its own; otherwise the requested file is the map.
 */
#include "persistence/export/html/WebsiteExporter.h"

#include "core/CheckedSaveFile.h"
#include "core/Exception.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"
#include "document/styles/WebExportStyle.h"
#include "persistence/export/html/WebsitePageWriter.h"
#include "richtext/TextForms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Orvan {
namespace Persistence {

WebsiteExporter::WebsiteExporter(const QString &outputFolder)
    : DocExporter(outputFolder)
{
    setObjectName(QStringLiteral("WebsiteExporter"));
}

void WebsiteExporter::exportToBuffer(QByteArray *, const QString &, Document::DocumentObj *)
{
}

// Copies the document's web and text styles into the members the export works from. Where the
// settings or one of the styles are missing, the members concerned keep the values they had.
void WebsiteExporter::readSettings(Document::DocumentObj *document)
{
    Document::DocumentSettings *settings = document->existingDocumentSettings();
    if (!settings)
        return;
    if (const Document::WebExportStyle *style = settings->webExportStyle()) {
        m_headerText = style->headerText();
        m_footerText = style->footerText();
        m_enableHeader = style->enableHeader();
        m_enableFooter = style->enableFooter();
        m_generateXML = style->generateXML();
        m_addLinks = style->addLinks();
        m_includeIdeaTitle = style->includeIdeaTitle();
        m_asciiFileNames = style->ASCIIFileNames();
        m_copyImages = style->copyImages();
        m_copyFiles = style->copyFiles();
        m_frames = style->frames();
        m_imageQuality = style->imageQuality();
    }
    if (const Document::TextViewStyle *style = settings->textViewStyle()) {
        m_textFont = style->textViewTextFont();
        m_headingFonts = style->textViewHeadingFonts();
        m_headingColours = style->textViewHeadingColors();
    }
}

QStringList WebsiteExporter::extraFiles(const QString &fileName, Document::DocumentObj *document)
{
    if (!document)
        return {};
    // The overwrite check comes before the export: the style's switches decide the files.
    readSettings(document);
    return siteFiles(fileName, document, layer(), m_frames, m_asciiFileNames)
           + linkedFiles(document, layer(), m_copyFiles, m_copyImages);
}

// Gives the encoded file name of an idea's page: a page named "A#1" becomes "A%231.html", while
// round brackets stay as they are. An id without a page would give just ".html", so look it up in
// m_pageNames first.
QString WebsiteExporter::pageHref(const QUuid &id) const
{
    // Titles may hold "#", "%", "?" or blanks, which a browser would not read as a file name.
    return QString::fromLatin1(QUrl::toPercentEncoding(m_pageNames.value(id) + QStringLiteral(".html"), "()"));
}

QString WebsiteExporter::rewriteIdeaLinks(const QString &text) const
{
    return replaceIdeaLinks(text, false);
}

// Replaces each "#{id}" that names an exported idea with the address of its page and copies the
// rest unchanged. With schemeLess set, a "://" directly before the "#" is dropped too. Ids that
// are unknown or written in another form stay in the text as they are.
QString WebsiteExporter::replaceIdeaLinks(const QString &text, bool schemeLess) const
{
    // One pass over the text: a site has as many page names as ideas, and searching the map's
    // areas and every page once for each name made a large site cost the square of its size.
    constexpr int IdLength = 38; // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"
    // from marks the end of the part already copied to the result, and at is the "#" being looked
    // at. For a link whose "#" is at 6, characters 0 to 5 are copied, the address follows, and
    // from becomes 6 + 1 + 38 = 45.
    QString result;
    int from = 0;
    for (int at = text.indexOf(QLatin1Char('#')); at >= 0; at = text.indexOf(QLatin1Char('#'), at + 1)) {
        const QString candidate = text.mid(at + 1, IdLength);
        // Near the end of the text mid() returns fewer characters; testing the size first keeps
        // at(0) from reading an empty string.
        if (candidate.size() != IdLength || candidate.at(0) != QLatin1Char('{'))
            continue;
        const QUuid id(candidate);
        // Identities are matched as written, in their own (lower-case) form.
        if (id.isNull() || !m_pageNames.contains(id) || id.toString() != candidate)
            continue;
        // A link of the text's own ("://#<id>") is replaced whole.
        const bool prefixed = schemeLess && at - 3 >= from && text.midRef(at - 3, 3) == QLatin1String("://");
        result += text.midRef(from, at - from - (prefixed ? 3 : 0));
        result += pageHref(id);
        from = at + 1 + IdLength;
        // The loop goes on at at + 1, which is from, the first character after the link.
        at = from - 1;
    }
    // A replacement moves from to at least 39, so 0 means that nothing was found and the text can
    // be returned unchanged.
    if (from == 0)
        return text;
    result += text.midRef(from);
    return result;
}

void WebsiteExporter::exportToFile(const QString &fileName, Document::DocumentObj *document)
{
    // Wraps a failure from any step of the export in a message with the requested file name,
    // keeping the inner exception as its cause.
    try {
        exportSite(fileName, document);
    } catch (const Util::Exception &inner) {
        throw Util::Exception(inner, QCoreApplication::translate("Orvan::Persistence::DocFileExporter",
                                                                 "Failed to write file '%1'.")
                                         .arg(fileName));
    }
}

// The order matters here: the settings decide which files are written and how pages are named, and
// the names must be known before the first page is written. A missing document or layer ends the
// export without writing anything.
void WebsiteExporter::exportSite(const QString &fileName, Document::DocumentObj *document)
{
    if (!document || !document->isValidLayer(layer()))
        return;
    m_imageMap = imageMap();
    const QFileInfo target(fileName);
    m_siteFolder = target.absolutePath();
    readSettings(document);
    if (Document::CanvasNode *canvas = document->canvasNode())
        m_canvasColour = canvas->color(layer());
    // Cleared so that a second export with the same object does not link to pages of the first.
    m_pageNames.clear();
    m_writtenSections.clear();

    logMessage(3, QCoreApplication::translate("Orvan::Persistence::WebsiteExporter", "Exporting web site to '%1'...")
                      .arg(QDir::toNativeSeparators(m_siteFolder)));
    if (m_copyImages)
        writeImages(document, QStringLiteral("images"));
    if (m_copyFiles)
        writeContainedFiles(document, QString());

    const auto pages = sitePageNames(document, target.fileName(), m_frames, m_asciiFileNames);
    QVector<Document::IdeaNode *> ideas;
    // Every name is entered before any page is written, because a page may link to an idea whose
    // own page comes later.
    for (const auto &page : pages) {
        ideas.append(page.first);
        m_pageNames.insert(page.first->id(), page.second);
    }
    const QDir folder(m_siteFolder);
    m_bodies.assemble(document, layer());
    for (const auto &page : pages)
        writeIdeaPage(folder.filePath(page.second + QStringLiteral(".html")), page.first, m_headerText, m_footerText);

    // The settings' title names their style set ("default"), not the document; the caption is
    // the file's path, which a published page must not show.
    QString title = document->publishedName();
    if (title.isEmpty())
        title = target.completeBaseName();
    // Just the last suffix is cut off: "my.map.html" gives "my.map". The map page refers to its
    // picture by this name, so the PNG below must use it too.
    const QString baseName = target.completeBaseName();
    if (m_frames) {
        const QString mapName = frameMapPageName(fileName);
        writeFramesetPage(fileName, title, mapName + QStringLiteral(".html"));
        writeMapPage(folder.filePath(mapName + QStringLiteral(".html")), title, baseName, ideas);
    } else {
        writeMapPage(fileName, title, baseName, ideas);
    }
    if (!previewPixmap().isNull()) {
        const QString imagePath = folder.filePath(baseName + QStringLiteral(".png"));
        Util::CheckedSaveFile imageFile(imagePath);
        // An encoding failure is recorded in the file object, so that finish() reports it the same
        // way as a failure to open or write, and a single throw covers them.
        if (imageFile.open(QIODevice::WriteOnly) && !writeMapImage(&imageFile, "PNG", m_imageQuality))
            imageFile.fail(DocExporter::tr("The picture could not be encoded."));
        if (!imageFile.finish()) {
            throw Util::Exception(DocExporter::tr("Failed to write image to %1.").arg(QDir::toNativeSeparators(imagePath))
                                  + QLatin1Char('\n') + imageFile.failureReason());
        }
    }
    if (m_generateXML)
        writeHelpProject(document->documentNode());
    // Comes after the last page, since the frameset and map pages are written through m_files.
    m_files.syncOrThrow();
    checkLinkedFiles();
}

// Splits the window in two halves, one for the map and one for the idea pages. Layouts 2 and 3
// stack the halves and the others put them side by side; 1 and 3 place the text first. Layout 3
// therefore shows the text above the map.
void WebsiteExporter::writeFramesetPage(const QString &path, const QString &title, const QString &mapPageName)
{
    const bool rows = m_frameLayout == 2 || m_frameLayout == 3;
    const bool textFirst = m_frameLayout == 1 || m_frameLayout == 3;
    const QString frame = QStringLiteral("<frame src=\"%1\" name=\"%2\" scrolling=\"yes\" resize>");
    // Both values go in through one arg() call, so a percent code in the encoded file name, such
    // as "%23", is not taken for a marker.
    const QString mapFrame =
        frame.arg(QString::fromLatin1(QUrl::toPercentEncoding(mapPageName, "()")), QStringLiteral("mapFrame"));
    const QString textFrame = frame.arg(QString(), QStringLiteral("textFrame"));
    QString html = QStringLiteral("<html>") + WebsitePageWriter::metaLine() + QStringLiteral("<title>")
                   + UIUtil::escapeXmlText(title) + QStringLiteral("</title>\n");
    // The "50%," is left alone by arg(), as no digit follows the percent sign.
    html += QStringLiteral("<frameset %1=\"50%,*\" framespacing=\"1\" frameborder=\"yes\" resize border=\"5\" "
                           "bordercolor=\"#000000\">")
                .arg(rows ? QStringLiteral("rows") : QStringLiteral("cols"));
    html += textFirst ? textFrame + mapFrame : mapFrame + textFrame;
    html += QStringLiteral("<noframes>Sorry your browser does not support frames.</noframes>");
    html += QStringLiteral("</frameset>") + QStringLiteral("</html>");
    WebsitePageWriter::writeFile(m_files, path, html);
}

// Writes the page that leads to the ideas. With a preview picture this is the image with clickable
// areas; without one it is a plain list of links, so the pages can be reached either way.
void WebsiteExporter::writeMapPage(const QString &path, const QString &title, const QString &baseName,
                                   const QVector<Document::IdeaNode *> &ideas)
{
    QString html = QStringLiteral("<html>") + WebsitePageWriter::metaLine() + QStringLiteral("<title>")
                   + UIUtil::escapeXmlText(title) + QStringLiteral("</title>\n");
    html += QStringLiteral("<body bgcolor=\"%1\">\n").arg(UIUtil::colorToHtmlString(m_canvasColour));
    if (!previewPixmap().isNull()) {
        QString areas = rewriteIdeaLinks(m_imageMap);
        // Without frames there is no text frame: a click opens the page in the same window.
        if (!m_frames)
            areas.remove(QStringLiteral(" target=\"textFrame\""));
        html += areas;
        // The usemap value must match the name given to the map inside m_imageMap, or the areas
        // would not respond to clicks.
        html += QStringLiteral("<img src=\"%1.png\" ismap border=\"0\" usemap=\"#main\">")
                    .arg(QString::fromLatin1(QUrl::toPercentEncoding(baseName, "()")));
    } else {
        html += QStringLiteral("<ul>\n");
        for (const Document::IdeaNode *idea : ideas) {
            // The address is percent-encoded and the visible name escaped as text: an idea page
            // named "A&B" is linked as "A%26B.html" and shown as "A&B".
            html += QStringLiteral("<li><a href=\"%1\">%2</a>\n")
                        .arg(pageHref(idea->id()), UIUtil::escapeXmlText(m_pageNames.value(idea->id())));
        }
        html += QStringLiteral("</ul>\n");
    }
    html += QStringLiteral("</body></html>\n");
    WebsitePageWriter::writeFile(m_files, path, html);
}

} // namespace Persistence
} // namespace Orvan
