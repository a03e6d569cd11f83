// Dropped and pasted addresses made into ideas. Local files are read for the pictures,
// animations, shapes and references they hold; web addresses are fetched for pictures and
// references, may become references themselves, and whatever is left becomes a hyperlink.

#include "mapview/canvas/Canvas.h"

#include "core/FileUtils.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/LayeredNode.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/net/DownloadSingleFileHandler.h"
#include "framework/undo/OperationHandle.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "persistence/import/ReferenceSniffing.h"
#include "references/model/BibRefStruct.h"
#include "richtext/image/SvgxPictures.h"
#include "shapes/base/Shape.h"
#include "shapes/factory/ShapesFactory.h"
#include "widgets/controls/ImageUtils.h"

#include <QFileInfo>
#include <QImage>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;

namespace {

// An SVG file is read only this far; a picture has no use for more.
constexpr int kMaxSvgLines = 100000;

// Held inside a function, the one fetcher shared by every canvas is built on first use. It starts
// empty, and fetchUrl then uses the download handler instead.
Canvas::UrlFetcher &urlFetcher()
{
    static Canvas::UrlFetcher fetcher;
    return fetcher;
}

Canvas::ModalQuestion &modalQuestion()
{
    static Canvas::ModalQuestion question;
    return question;
}

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// Wider than isWebAddress: a mail or ftp link counts too, although fetchUrl gives nothing for it.
// A cleared address is invalid and does not count.
bool isWebLink(const QUrl &url)
{
    return url.isValid() && !url.isLocalFile();
}

} // namespace

void Canvas::setUrlFetcher(UrlFetcher fetcher)
{
    urlFetcher() = std::move(fetcher);
}

void Canvas::setModalQuestion(ModalQuestion question)
{
    modalQuestion() = std::move(question);
}

// Only web addresses are fetched, so a dropped link never reaches another scheme's handler;
// an answer past the size cap counts as none.
QByteArray Canvas::fetchUrl(const QUrl &url)
{
    if (!isWebAddress(url))
        return QByteArray();
    QByteArray bytes = urlFetcher() ? urlFetcher()(url, ownerWidget())
                                    : UIUtil::DownloadSingleFileHandler::download(url, ownerWidget(), nullptr, nullptr,
                                                                                  nullptr, false, QString());
    if (bytes.size() > MaxFetchedBytes)
        return QByteArray();
    return bytes;
}

// Three passes share one list: files and pictures, then references, then hyperlinks. A pass clears
// each address it has dealt with instead of removing it, so later passes skip it and positions
// still match those in fetched. With a local picture and a web page, the first pass clears entry
// 0, the second asks about entry 1 and reads its page from fetched at 1, and after a No the third
// makes entry 1 a hyperlink.
void Canvas::insertUrls(const QList<QUrl> &urls, const QPointF &scenePoint, const QStringList &titles)
{
    if (isEditBlocked())
        return;
    QList<QUrl> left = urls;
    // Kept per address, so that a page asked about as a reference is not fetched twice.
    QList<QByteArray> fetched;
    for (int i = 0; i < left.size(); ++i) {
        // Added before the validity test, so that an invalid address has its entry too and later
        // ones do not shift.
        fetched.append(QByteArray());
        if (!left.at(i).isValid())
            continue;
        insertLocalFileOrPicture(left[i], titles.value(i), scenePoint, fetched[i]);
    }

    const UIUtil::MouseCursorHandle busy(Qt::WaitCursor);
    if (!left.isEmpty())
        closeTitleEditors();
    insertWebPagesAsReferences(left, fetched, scenePoint);
    insertHyperlinks(left, scenePoint);
}

// Clears the address once its content has been taken; otherwise it is left for the later passes.
// Bytes from the web stay in fetched even when nothing was made of them, because the reference
// pass reads the page from there.
void Canvas::insertLocalFileOrPicture(QUrl &url, const QString &title, const QPointF &scenePoint,
                                      QByteArray &fetched)
{
    if (!url.isLocalFile()) {
        fetched = fetchUrl(url);
        if (fetched.isEmpty())
            return;
        const QString name = title.isEmpty() ? url.fileName(QUrl::FullyDecoded) : title;
        if (insertFetchedContent(url, fetched, name, scenePoint))
            url.clear();
        return;
    }
    const QString path = url.toLocalFile();
    if (!Util::isReadableFile(path))
        return;
    const QFileInfo file(path);
    const QString name = Util::titleFromFileName(file.completeBaseName(), true);
    const QString suffix = file.completeSuffix().toUpper();
    // SVG comes before the general image test, since QImage can read SVG where Qt's plugin for it
    // is present and would turn the drawing into pixels.
    if (suffix == QLatin1String("SVG")) {
        insertSvgIdea(Util::readTextLines(path, kMaxSvgLines, QStringLiteral("UTF-8")).join(QLatin1Char('\n')),
                      scenePoint, name);
        url.clear();
        return;
    }
    if (suffix == QLatin1String("SVGX")) {
        insertSvgIdea(QString::fromUtf8(UIUtil::readSvgxFile(path)), scenePoint, name);
        url.clear();
        return;
    }
    // Tested before QImage, which would load a single frame and lose the movement.
    if (UIUtil::isAnimatedImageFile(path)) {
        insertMovieIdea(Util::readFileBytes(path, MaxFetchedBytes), scenePoint, file.completeBaseName(), false);
        url.clear();
        return;
    }
    QImage image(path);
    if (!image.isNull()) {
        image.setText(QStringLiteral("Title"), name);
        insertImageIdea(image, scenePoint, name);
        url.clear();
        return;
    }
    // The last two tests both run, and either one is enough to clear the address. A reference file
    // that yields no entries does not count as handled, so it can still become a hyperlink.
    bool handled = false;
    if (suffix == QLatin1String("SHAPE")) {
        // A shape file is worn by a new idea, so that dropping it shows what it is.
        if (ShapeLib::ShapesFactory *factory = ShapeLib::ShapesFactory::instance()) {
            if (ShapeLib::Shape *shape = factory->loadShapeFile(path)) {
                closeTitleEditors();
                const OrvanUtil::OperationHandle step = stepOn(m_documentNode.data(), tr("add shape"));
                if (IdeaNode *idea = createTextIdea(scenePoint)) {
                    idea->setTitle(name);
                    idea->setShape(shape, true);
                    showInsertedIdea();
                    handled = true;
                }
                // Outside the test for the idea, so the loaded shape is released even when no idea
                // was made to wear it.
                shape->deleteLater();
            }
        }
    }
    if (Persistence::isReferenceFile(path)) {
        const QList<BibRefLib::BibRefStruct> references = Persistence::readReferencesFromFile(path);
        if (!references.isEmpty()) {
            insertReferenceIdeas(references, scenePoint);
            handled = true;
        }
    }
    if (handled)
        url.clear();
}

// Judges by the bytes alone; the address is not looked at. Picture and reference are tested
// independently, and true means at least one of them was recognised and passed on.
bool Canvas::insertFetchedContent(const QUrl &, const QByteArray &bytes, const QString &title,
                                  const QPointF &scenePoint)
{
    bool handled = false;
    QImage image = QImage::fromData(bytes);
    if (!image.isNull()) {
        image.setText(QStringLiteral("Title"), title);
        // The empty title makes insertImageIdea read the name back from the Title text set just
        // above.
        insertImageIdea(image, scenePoint, QString());
        handled = true;
    }
    const QString text = QString::fromUtf8(bytes);
    if (Persistence::isReferenceText(text)) {
        const QList<BibRefLib::BibRefStruct> references = Persistence::readReferencesFromText(text);
        if (!references.isEmpty()) {
            insertReferenceIdeas(references, scenePoint);
            handled = true;
        }
    }
    return handled;
}

// Asks one question for all the web links together. Cleared entries count neither way, but a
// single valid local file still in the list means no question at all: two links alone ask, two
// links and a leftover file go straight on to insertHyperlinks.
void Canvas::insertWebPagesAsReferences(QList<QUrl> &urls, const QList<QByteArray> &fetched,
                                        const QPointF &scenePoint)
{
    int webLinks = 0;
    bool localFile = false;
    for (const QUrl &url : qAsConst(urls)) {
        if (isWebLink(url))
            ++webLinks;
        else if (url.isValid())
            localFile = true;
    }
    if (localFile || webLinks == 0 || !m_documentNode)
        return;
    const QString title = webLinks == 1 ? tr("Paste as Bibliographic Reference?") : tr("Paste as Bibliographic References?");
    const QString text = webLinks == 1 ? tr("Do you want to paste this link as a bibliographic reference?")
                                       : tr("Do you want to paste these links as bibliographic references?");
    const int answer = modalQuestion()
                           ? modalQuestion()(ownerWidget(), title, text)
                           : UIUtil::MsgBox::question(ownerWidget(), title, text, QMessageBox::Yes | QMessageBox::No,
                                                      QMessageBox::No);
    // Nothing has been cleared in this pass yet, so after any other answer the links become
    // hyperlinks.
    if (answer != QMessageBox::Yes)
        return;
    for (int i = 0; i < urls.size(); ++i) {
        const QUrl url = urls.at(i);
        if (!isWebLink(url))
            continue;
        // Empty for links that were not fetched or gave no answer; the reference then has only the
        // address to draw on.
        const QByteArray page = fetched.value(i);
        const OrvanUtil::OperationHandle step = stepOn(m_documentNode.data(), tr("add bibliographic reference"));
        IdeaNode *idea = createBibRefIdea(scenePoint);
        if (!idea)
            return;
        idea->setIsCentral(layer(), true);
        BibRefLib::BibRefStruct reference;
        reference.fromWebPageMetaTags(url, QString::fromUtf8(page));
        idea->setBibRef(reference);
        idea->setTitle(reference.shortTag());
        urls[i].clear();
    }
    selectOnlyNewestIdea();
    updateScene();
}

void Canvas::insertHyperlinks(QList<QUrl> &urls, const QPointF &scenePoint)
{
    for (QUrl &url : urls) {
        if (!url.isValid())
            continue;
        const OrvanUtil::OperationHandle step = stepOn(m_documentNode.data(), tr("add hyperlink"));
        IdeaNode *idea = createHyperlinkIdea(scenePoint);
        if (!idea)
            return;
        idea->setIsCentral(layer(), true);
        // A path ending in /report.pdf gives report.pdf as the title. One ending in a slash, such
        // as /docs/, has no file name, so the host and the whole path are used.
        QString title = url.fileName(QUrl::FullyDecoded);
        if (title.isEmpty())
            title = url.host(QUrl::FullyDecoded) + url.path(QUrl::FullyDecoded);
        idea->setTitle(title);
        QUrl target = url;
        if (url.isLocalFile()) {
            // A path written the old way ("//C|/dir/file") becomes the plain drive path.
            QString cleaned = url.path(QUrl::FullyDecoded);
            cleaned.replace(QLatin1Char('|'), QLatin1Char(':'));
            if (cleaned.startsWith(QLatin1String("//")))
                cleaned.remove(0, 2);
            // The path was read fully decoded, so it is set as decoded too; otherwise a percent
            // sign in a file name could be taken for an escape.
            target.setPath(cleaned, QUrl::DecodedMode);
        }
        idea->setURL(target);
        url.clear();
        selectOnlyNewestIdea();
        updateScene();
    }
}

} // namespace MMView
} // namespace Orvan
