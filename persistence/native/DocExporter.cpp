/*
 * Turns a document into files outside the native format: names the pages of a site, adjusts their
 * HTML and plain text, and writes the pictures and contained files that go beside them. Failures
 * to write are thrown as Util::Exception, while a missing linked file is only logged. Link
 * checking takes two steps that share a pair of lists: collectLinks fills them page by page, and
 * checkLinkedFiles, called once the files are in the output folder, tests and empties them. For
 * single-file formats, exportToFile and exportToBuffer open the target, pass it to exportToDevice
 * and add the file's name to the error that comes back.
 */
#include "persistence/native/DocExporter.h"

#include "core/BlobIO.h"
#include "core/CheckedSaveFile.h"
#include "core/Exception.h"
#include "core/FileUtils.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/BlobNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "framework/views/MapPictureBound.h"
#include "persistence/native/MapPictureWriter.h"
#include "richtext/AnchorTag.h"
#include "richtext/ImgTag.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QTextStream>

namespace Orvan {
namespace Persistence {

namespace {
QString exporterText(const char *text)
{
    // The context is a fixed string because a free function has no tr() of its own. Translations
    // are looked up by this exact text, so renaming the class without the translation files would
    // leave the messages untranslated.
    return QCoreApplication::translate("Orvan::Persistence::DocFileExporter", text);
}
} // namespace

DocExporter::DocExporter(const QString &outputFolder)
    : m_outputFolder(outputFolder)
{
}

DocExporter::~DocExporter() = default;

namespace {

// Only the direct children of the document node count, in their stored order, and children that
// are not ideas are passed over. A null document gives an empty list, which writeContainedFiles
// relies on, having no null test of its own.
QVector<Document::IdeaNode *> documentIdeas(Document::DocumentObj *document)
{
    QVector<Document::IdeaNode *> ideas;
    if (!document || !document->documentNode())
        return ideas;
    for (const auto &child : document->documentNode()->childList()) {
        if (Document::IdeaNode *idea = Document::IdeaNode::castFromNode(child.data()))
            ideas.append(idea);
    }
    return ideas;
}

// Each tag of the kind in the HTML, found as the next "<name" one character after the last.
template <typename Visit> void forEachTag(const QString &html, const QString &opening, Visit visit)
{
    int at = html.indexOf(opening, 0, Qt::CaseInsensitive);
    while (at >= 0) {
        // A tag that is never closed ends the whole scan, so visit only receives text that runs
        // from "<" to ">".
        const int end = html.indexOf(QLatin1Char('>'), at);
        if (end < 0)
            break;
        visit(html.mid(at, end - at + 1));
        at = html.indexOf(opening, at + 1, Qt::CaseInsensitive);
    }
}

bool isWritableImageSuffix(const QString &suffix)
{
    // The comparison is exact and Qt lists its formats in lower case, so callers lower the suffix
    // first. An empty suffix is not in the list, so a name without one is refused.
    return QImageWriter::supportedImageFormats().contains(suffix.toLatin1());
}

// The target folder, made once the first file is to go into it.
QString ensureFolder(const QString &outputFolder, const QString &subfolder, bool *made)
{
    const QString folder = subfolder.isEmpty() ? outputFolder : outputFolder + QLatin1Char('/') + subfolder;
    // The caller keeps the flag across its loops, so the folder is made at most once per call and
    // not at all when nothing qualifies for writing.
    if (!*made) {
        QDir().mkpath(folder.isEmpty() ? QStringLiteral(".") : folder);
        *made = true;
    }
    return folder;
}

} // namespace

// Reduces a name taken from the document to its last part and places that in the folder:
// "..\..\a.png" with folder "/out" gives "/out/a.png". An empty result means the name denotes no
// file, and callers must test for it before opening anything.
QString DocExporter::containedPath(const QString &folder, const QString &name)
{
    // fromNativeSeparators converts backslashes on Windows alone. Replacing them again makes a
    // name written there split the same way on other platforms, where a backslash is an ordinary
    // character.
    const QString bare = QFileInfo(QDir::fromNativeSeparators(name).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    if (bare.isEmpty() || bare == QLatin1String(".") || bare == QLatin1String(".."))
        return QString();
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QString path = QDir::cleanPath(dir.absoluteFilePath(bare));
    // The slash at the end matters: without it a folder "/out" would also accept a path such as
    // "/outer/a.png".
    if (!path.startsWith(QDir::cleanPath(dir.absolutePath()) + QLatin1Char('/')))
        return QString();
    return path;
}

// Gives each idea a page name without suffix, distinct from the other pages of the site. The names
// depend on the order of the ideas and on both flags, so calls must pass the same arguments for
// links and files to agree.
QVector<QPair<Document::IdeaNode *, QString>> DocExporter::sitePageNames(Document::DocumentObj *document,
                                                                         const QString &fileName, bool frames,
                                                                         bool asciiFileNames)
{
    QVector<QPair<Document::IdeaNode *, QString>> names;
    const QString base = QFileInfo(fileName).completeBaseName();
    // The main page's own name is taken from the start, and with frames the map page's too, so no
    // idea's page can overwrite them. With "map.html" and frames, "map" and "map_(2)" are taken,
    // and an idea with the stem "map" becomes "map_(3)".
    QSet<QString> used{base};
    if (frames)
        used.insert(frameMapPageName(fileName));
    for (Document::IdeaNode *idea : documentIdeas(document)) {
        QString stem = asciiFileNames ? Util::toAsciiFileBaseName(idea->title()).toLower()
                                      : Util::escapeFileName(idea->title());
        // A page named "" would be the hidden ".html", and one named only by dots would not
        // open as a page: both take a visible name.
        if (stem.isEmpty() || stem.count(QLatin1Char('.')) == stem.size())
            stem = QStringLiteral("idea");
        QString name = stem;
        // Counting starts at 2 because the plain stem stands for the first: three ideas with the
        // stem "plan" give "plan", "plan_(2)" and "plan_(3)".
        for (int number = 2; used.contains(name); ++number)
            name = stem + QStringLiteral("_(%1)").arg(number);
        used.insert(name);
        names.append({idea, name});
    }
    return names;
}

QString DocExporter::frameMapPageName(const QString &fileName)
{
    // The main page keeps the name the user chose, so the map page is the one to give way when
    // both would be "map".
    return QFileInfo(fileName).completeBaseName() == QLatin1String("map") ? QStringLiteral("map_(2)")
                                                                          : QStringLiteral("map");
}

QStringList DocExporter::siteFiles(const QString &fileName, Document::DocumentObj *document, int layer, bool frames,
                                   bool asciiFileNames)
{
    QStringList files;
    // The layer is only checked here and does not affect the names. An invalid one gives an empty
    // list.
    if (!document || !document->isValidLayer(layer))
        return files;
    const QString base = QFileInfo(fileName).completeBaseName();
    // The main file is listed as it was passed in, with any folder it has, while the names after
    // it are bare.
    files << fileName << base + QStringLiteral(".png");
    if (frames)
        files << frameMapPageName(fileName) + QStringLiteral(".html");
    for (const auto &page : sitePageNames(document, fileName, frames, asciiFileNames))
        files << page.second + QStringLiteral(".html");
    return files;
}

void DocExporter::collectLinks(const QString &html, const QString &title)
{
    // Without an output folder there is nothing to check against, so the lists stay empty and
    // checkLinkedFiles has no work.
    if (m_outputFolder.isEmpty())
        return;
    const QString shown = title.isEmpty() ? QStringLiteral(" ") : title;
    forEachTag(html, QStringLiteral("<img"), [&](const QString &tag) {
        // Links and titles are appended in pairs, since checkLinkedFiles finds the idea of a link
        // by the same index.
        m_collectedLinks << UIUtil::ImgTag(tag).src();
        m_collectedTitles << shown;
    });
    forEachTag(html, QStringLiteral("<a"), [&](const QString &tag) {
        const QUrl href = UIUtil::AnchorTag(tag).href();
        // A mail address names no file, and a link within the page names none either.
        if (href.scheme() == QLatin1String("mailto"))
            return;
        // Only the last part of the path is kept: "page.html#top" gives "page.html", while "#top"
        // has an empty path and is skipped below.
        const QString name = QFileInfo(href.path()).fileName();
        if (name.isEmpty())
            return;
        m_collectedLinks << name;
        m_collectedTitles << shown;
    });
}

void DocExporter::checkLinkedFiles()
{
    const QDir folder(m_outputFolder);
    for (int i = 0; i < m_collectedLinks.size(); ++i) {
        // A scheme of one letter is taken for a drive, as in "C:/a.png", and left to the test for
        // relative paths. The empty link must be skipped because it would resolve to the folder
        // itself, which exists.
        const QString &link = m_collectedLinks.at(i);
        // Pictures carried inside the page ("data:") name no file.
        if (link.isEmpty() || QUrl(link).scheme().size() > 1 || !QFileInfo(link).isRelative())
            continue;
        if (!QFileInfo::exists(QDir::toNativeSeparators(folder.filePath(link)))) {
            logMessage(4, tr("Failed to find linked \"%1\" (in idea \"%2\").")
                              .arg(link, m_collectedTitles.at(i)));
        }
    }
    // Both lists are emptied together, so the next round of pages starts with matching indexes and
    // reports nothing twice.
    m_collectedLinks.clear();
    m_collectedTitles.clear();
}

// Lists the files of hyperlink ideas first, then, idea by idea, the images and file links found in
// the body. A file linked twice is listed twice. Images carry the "images" folder with the
// platform's separator, while linked files are bare names.
QStringList DocExporter::linkedFiles(Document::DocumentObj *document, int layer, bool fileLinks, bool images)
{
    QStringList files;
    if (!document || !document->isValidLayer(layer))
        return files;
    const QVector<Document::IdeaNode *> ideas = documentIdeas(document);
    if (fileLinks) {
        for (Document::IdeaNode *idea : ideas) {
            if (idea->ideaType() == Document::IdeaNodeTypes::Hyperlink && idea->url().scheme() == QLatin1String("file"))
                files.append(QFileInfo(idea->url().path()).fileName());
        }
    }
    for (Document::IdeaNode *idea : ideas) {
        const QString html = idea->bodyHtml(layer, true, QString());
        if (images) {
            forEachTag(html, QStringLiteral("<img"), [&files](const QString &tag) {
                files.append(QStringLiteral("images") + QDir::separator() + UIUtil::ImgTag(tag).src());
            });
        }
        if (fileLinks) {
            forEachTag(html, QStringLiteral("<a"), [&files](const QString &tag) {
                // "<a" also starts "<abbr" and the like: only anchors carry an href.
                const QUrl href = UIUtil::AnchorTag(tag).href();
                if (href.scheme() == QLatin1String("file"))
                    files.append(QFileInfo(href.path()).fileName());
            });
        }
    }
    return files;
}

namespace {
// The next "<img" from the position, in any case: a scan for "<" and a look at what follows
// is many times faster over a long page than a search ignoring case.
int findImageTag(const QString &html, int from)
{
    for (int at = html.indexOf(QLatin1Char('<'), from); at >= 0; at = html.indexOf(QLatin1Char('<'), at + 1)) {
        // midRef looks at the three characters without copying them. Near the end of the text it
        // yields fewer, which simply do not match.
        if (html.midRef(at + 1, 3).compare(QLatin1String("img"), Qt::CaseInsensitive) == 0)
            return at;
    }
    return -1;
}
} // namespace

// Puts the folder before the source of each image: with "images", "a.png" becomes "images/a.png".
// Calling it twice on the same page would add the folder twice.
QString DocExporter::prefixImageSources(const QString &html, const QString &folder)
{
    if (folder.isEmpty())
        return html;
    // Built up piece by piece: replacing each tag in place moves the rest of a long page once
    // per image.
    QString text;
    // Everything before this position is already in the new text. It moves past each rewritten
    // tag, so 0 after the loop means no tag was changed and the page can be returned as it is.
    int copied = 0;
    int at = findImageTag(html, 0);
    while (at >= 0) {
        const int end = html.indexOf(QLatin1Char('>'), at);
        if (end < 0)
            break;
        UIUtil::ImgTag tag(html.mid(at, end - at + 1));
        tag.setSrc(folder + QLatin1Char('/') + tag.src());
        // One sixteenth is room for the added folder names: a page of 16000 characters reserves
        // 17000. A longer result still works, at the cost of growing again.
        if (text.isEmpty())
            text.reserve(html.size() + html.size() / 16);
        text.append(html.constData() + copied, at - copied);
        text += tag.toString();
        copied = end + 1;
        at = findImageTag(html, copied);
    }
    if (copied == 0)
        return html;
    // The tail after the last rewritten tag, including an image tag that is never closed.
    text.append(html.constData() + copied, html.size() - copied);
    return text;
}

// Replaces the "pn" element, which HTML does not define, by a div of class "pn", and renames its
// style rule to match. Both must change together, or the paragraphs lose their formatting.
QString DocExporter::publishedHtml(const QString &html)
{
    // A cheap test that spares most pages the copy and the expressions below.
    if (!html.contains(QLatin1String("<pn")) && !html.contains(QLatin1String("pn {")))
        return html;
    QString page = html;
    // The text's tags may have been written again on the way, as "<pn >".
    static const QRegularExpression start(QStringLiteral("<pn(\\s[^>]*)?>"));
    static const QRegularExpression end(QStringLiteral("</pn\\s*>"));
    // Attributes of the old tag are dropped. A longer name such as "<pnx>" is left alone, since
    // only white space or ">" may follow "pn".
    page.replace(start, QStringLiteral("<div class=\"pn\">"));
    page.replace(end, QStringLiteral("</div>"));
    // The rule stands in the head's style element, at the start of a line.
    const int styleStart = page.indexOf(QLatin1String("<style"));
    const int styleEnd = styleStart < 0 ? -1 : page.indexOf(QLatin1String("</style>"), styleStart);
    if (styleEnd > styleStart) {
        // The rule is replaced within the style element only, so the same characters in the page's
        // text stay as they are.
        QString style = page.mid(styleStart, styleEnd - styleStart);
        // The character before the rule is captured and put back by \1. The pattern accepts a line
        // feed or the ">" that closes the style tag, so a selector that merely ends in "pn" is not
        // touched.
        style.replace(QRegularExpression(QStringLiteral("(^|[>\\n])pn \\{")), QStringLiteral("\\1div.pn {"));
        page.replace(styleStart, styleEnd - styleStart, style);
    }
    return page;
}

QString DocExporter::publishedPlainText(const QString &text)
{
    if (!text.contains(QChar(QChar::ObjectReplacementCharacter)))
        return text;
    QStringList lines = text.split(QLatin1Char('\n'));
    // Runs from the last line to the first, so that removing a line does not shift the ones still
    // to be visited.
    for (int i = lines.size() - 1; i >= 0; --i) {
        QString &line = lines[i];
        if (!line.contains(QChar(QChar::ObjectReplacementCharacter)))
            continue;
        // A picture between two words leaves one blank between them.
        line.replace(QStringLiteral(" \uFFFC "), QStringLiteral(" "));
        line.remove(QChar(QChar::ObjectReplacementCharacter));
        // Drops a line that held nothing but pictures. Lines that were blank from the start never
        // get here, so the spacing between paragraphs survives.
        if (line.trimmed().isEmpty())
            lines.removeAt(i);
    }
    return lines.join(QLatin1Char('\n'));
}

// MapPictureWriter is asked first, and what it does not take goes to Qt's writer. Either way the
// map's bound text goes along, with Qt only where the format can hold a description.
bool DocExporter::writeMapImage(QIODevice *device, const QByteArray &format, int quality) const
{
    const QImage picture = m_mapImage.toImage();
    if (MapPictureWriter::takes(picture, format))
        return MapPictureWriter::write(device, picture, format, quality, DocWindowMan::mapPictureBoundText());
    QImageWriter writer(device, format);
    writer.setQuality(quality);
    if (writer.supportsOption(QImageIOHandler::Description))
        writer.setText(QStringLiteral("Description"), DocWindowMan::mapPictureBoundText());
    return writer.write(picture);
}

// Writes from two sources: the picture blobs among the resources, byte for byte, then the pictures
// of image ideas, encoded anew. The first failure throws and leaves the files already written in
// place.
void DocExporter::writeImages(Document::DocumentObj *document, const QString &subfolder)
{
    if (!document)
        return;
    bool made = false;
    if (Document::Node *resources = document->resourcesNode()) {
        for (const auto &child : resources->childList()) {
            auto *blob = qobject_cast<Document::BlobNode *>(child.data());
            if (!blob || blob->blob().isEmpty())
                continue;
            const QString name = blob->title();
            if (!isWritableImageSuffix(Util::fileSuffix(name).toLower()))
                continue;
            const QString folder = ensureFolder(m_outputFolder, subfolder, &made);
            // The name comes from the document: it may only name a file inside the folder.
            const QString path = containedPath(folder, name);
            if (path.isEmpty())
                throw Util::Exception(tr("Failed to write image to %1").arg(name));
            if (!Util::BlobIO::writeFile(QDir::toNativeSeparators(path), blob->blob()))
                throw Util::Exception(tr("Failed to write image to %1").arg(path));
        }
    }
    for (Document::IdeaNode *idea : documentIdeas(document)) {
        if (idea->ideaType() != Document::IdeaNodeTypes::Image)
            continue;
        const QImage picture = idea->image();
        if (picture.isNull())
            continue;
        const QString name = idea->exportImageFileName();
        // The suffix of the export name also chooses the encoder, so the file's content matches
        // its name.
        const QByteArray format = Util::fileSuffix(name).toLower().toLatin1();
        if (!isWritableImageSuffix(QString::fromLatin1(format)))
            continue;
        const QString path = containedPath(ensureFolder(m_outputFolder, subfolder, &made), name);
        if (path.isEmpty())
            throw Util::Exception(tr("Failed to write image to %1.").arg(name));
        Util::CheckedSaveFile file(path);
        // An encoding error is recorded on the file rather than thrown, so that finish is the one
        // place where failures to open, encode or write are reported.
        if (file.open(QIODevice::WriteOnly) && !picture.save(&file, format.constData()))
            file.fail(tr("The picture could not be encoded."));
        if (!file.finish())
            throw Util::Exception(tr("Failed to write image to %1.").arg(path) + QLatin1Char('\n') + file.failureReason());
    }
}

// Writes out the bytes held by hyperlink ideas that point to a file, under the same bare name that
// linkedFiles reports for them. Ideas without stored bytes are skipped.
void DocExporter::writeContainedFiles(Document::DocumentObj *document, const QString &subfolder)
{
    bool made = false;
    for (Document::IdeaNode *idea : documentIdeas(document)) {
        if (idea->ideaType() != Document::IdeaNodeTypes::Hyperlink || idea->url().scheme() != QLatin1String("file")
            || idea->fileBlob().isEmpty())
            continue;
        const QString name = QFileInfo(idea->url().path()).fileName();
        const QString path = containedPath(ensureFolder(m_outputFolder, subfolder, &made), name);
        if (path.isEmpty())
            throw Util::Exception(tr("Failed to open %1 for writing").arg(name));
        Util::CheckedSaveFile::writeWholeOrThrow(path, idea->fileBlob());
    }
}

void DocFileExporter::exportToFile(const QString &fileName, Document::DocumentObj *document)
{
    if (!document)
        return;
    Util::CheckedSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        throw Util::Exception(
            exporterText("Failed to open file '%1' for writing (reason: '%2')").arg(fileName, file.failureReason()));
    }
    try {
        // The format handed on is everything after the first dot of the file name, so
        // "plan.tar.gz" gives "tar.gz".
        exportToDevice(&file, QFileInfo(fileName).completeSuffix(), document);
    } catch (const Util::Exception &inner) {
        // A writer gives up when the disk refuses its bytes: then the disk's reason is the one
        // that helps.
        const QString reason = file.failureReason();
        // The reason is read before this call, so that cancelling cannot affect it.
        file.cancelWriting();
        if (!reason.isEmpty())
            throw Util::Exception(exporterText("Failed to write file '%1'.<br>Reason: '%2'").arg(fileName, reason));
        // With no fault on the disk's side, the exporter's own exception is kept inside the new
        // one.
        throw Util::Exception(inner, exporterText("Failed to write file '%1'.").arg(fileName));
    }
    // The export counts as done only when finish succeeds, since errors can still appear after the
    // last byte was handed over.
    if (!file.finish()) {
        throw Util::Exception(
            exporterText("Failed to write file '%1'.<br>Reason: '%2'").arg(fileName, file.failureReason()));
    }
}

void DocFileExporter::exportToBuffer(QByteArray *buffer, const QString &fileName, Document::DocumentObj *document)
{
    if (!buffer || !document)
        return;
    QBuffer device(buffer);
    if (!device.open(QIODevice::WriteOnly))
        throw Util::Exception(exporterText("Failed to open buffer while exporting '%1'.").arg(fileName));
    try {
        exportToDevice(&device, Util::fileSuffix(fileName), document);
    } catch (const Util::Exception &inner) {
        throw Util::Exception(inner, exporterText("Failed to export '%1' to buffer.").arg(fileName));
    }
}

QStringList DocFileExporter::extraFiles(const QString &, Document::DocumentObj *)
{
    // By default an export consists of its one file.
    return {};
}

void DocStreamExporter::exportToDevice(QIODevice *device, const QString &, Document::DocumentObj *document)
{
    if (!device || !document)
        return;
    QTextStream stream(device);
    write(stream, document);
    // QTextStream buffers its output, so a refused write may only show in the status after
    // flushing. The exception thrown here lands in the handlers of exportToFile and
    // exportToBuffer, which add the file name.
    stream.flush();
    if (stream.status() != QTextStream::Ok)
        throw Util::Exception(exporterText("Not all of the text could be written."));
}

} // namespace Persistence
} // namespace Orvan
