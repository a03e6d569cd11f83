// Paste onto the map: the clipboard's first usable form becomes ideas at a scene point (the
// middle of the shown map, or where the context menu opened), and paste onto idea makes the
// clipboard's picture the shape of every selected idea.

#include "mapview/frame/MindmapViewImpl.h"

#include "core/CsvUtils.h"
#include "core/Exception.h"
#include "core/FileUtils.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/undo/OperationHandle.h"
#include "framework/undo/OperationStack.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/commands/SelectionCommand.h"
#include "mapview/view/CanvasView.h"
#include "persistence/import/ReferenceSniffing.h"
#include "persistence/mime/DroppedContent.h"
#include "persistence/mime/NodeMime.h"
#include "richtext/image/SvgxPictures.h"
#include "shapes/factory/ShapesFactory.h"
#include "shapes/pictures/ShapeImage.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include <memory>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;

namespace {

const QString kPasteSvgMime = QStringLiteral("image/svg");
const QString kPasteSvgxMime = QStringLiteral("image/svgx");

const QMimeData *pasteClipboardData()
{
    return QApplication::clipboard()->mimeData(QClipboard::Clipboard);
}

// The SVG text of either picture format; empty when the data holds neither.
QByteArray svgOf(const QMimeData *data)
{
    if (data->hasFormat(kPasteSvgMime))
        return data->data(kPasteSvgMime);
    if (data->hasFormat(kPasteSvgxMime))
        return UIUtil::decodeSvgx(data->data(kPasteSvgxMime));
    return QByteArray();
}

// Spreadsheets here offer their cells as "text/csv" where the Windows ones use their own name.
bool decodePlainCsv(const QMimeData *data, QList<QStringList> *rows)
{
    const QString format = QStringLiteral("text/csv");
    if (!data->hasFormat(format))
        return false;
    try {
        *rows = Util::csvParseBytes(data->data(format));
    } catch (const Util::Exception &) {
        return false;
    }
    return true;
}

// A picture worn as the idea's shape, its title then shown underneath.
void wearPicture(IdeaNode *idea, ShapeLib::Shape *shape)
{
    Canvas::applyIdeaIconOptions(shape);
    idea->setShape(shape, true);
    idea->setTitleLocation(1);
}

} // namespace

bool MindmapViewImpl::canInsertFromMimeData(const QMimeData *data) const
{
    if (!data || isEditBlocked())
        return false;
    return data->hasImage() || data->hasText() || data->hasUrls() || NodeMime::canDecode(data);
}

bool MindmapViewImpl::canPaste() const
{
    return canInsertFromMimeData(pasteClipboardData());
}

void MindmapViewImpl::editPaste()
{
    if (!m_canvasView)
        return;
    const QWidget *viewport = m_canvasView->viewport();
    editPasteAtPos(m_canvasView->mapToScene(QPoint(viewport->width() / 2, viewport->height() / 2)).toPoint());
}

void MindmapViewImpl::editPasteAtPos()
{
    if (!m_canvasView)
        return;
    editPasteAtPos(m_canvasView->mapToScene(m_contextMenuPos).toPoint());
}

void MindmapViewImpl::editPasteAtPos(const QPoint &scenePos)
{
    if (isEditBlocked() || !m_canvas)
        return;
    const QMimeData *data = pasteClipboardData();
    if (!data)
        return;
    m_canvas->closeTitleEditors();
    const QPointF at(scenePos);

    // The first form the clipboard offers wins; copied ideas come before their text.
    if (NodeMime::canDecode(data)) {
        pasteIdeaNodes(data, at);
        return;
    }
    if (Persistence::canDecodeReferences(data)) {
        m_canvas->insertReferenceIdeas(Persistence::readReferencesFromMime(data), at);
        return;
    }
    QList<QStringList> rows;
    if ((NodeMime::decodeCsv(data, &rows) || decodePlainCsv(data, &rows)) && !rows.isEmpty()) {
        m_canvas->insertTableIdea(rows, at);
        return;
    }
    if (data->hasFormat(kPasteSvgMime) || data->hasFormat(kPasteSvgxMime)) {
        m_canvas->insertSvgIdea(QString::fromUtf8(svgOf(data)), at, data->text());
        return;
    }
    if (data->hasImage()) {
        m_canvas->insertImageIdea(qvariant_cast<QImage>(data->imageData()), at, QString());
        return;
    }
    if (data->hasUrls()) {
        m_canvas->insertUrls(data->urls(), at, QStringList());
        return;
    }
    if (data->hasText())
        m_canvas->insertText(data->text(), at);
}

bool MindmapViewImpl::pasteIdeaNodes(const QMimeData *data, const QPointF &scenePos)
{
    Document::DocumentObj *doc = document();
    if (!doc || !m_documentNode)
        return false;
    const UIUtil::MouseCursorHandle cursor(Qt::WaitCursor);
    // The decoded tree lives only until the document has taken its copies.
    std::unique_ptr<Document::Node, void (*)(Document::Node *)> copied(new Document::Node,
                                                                        [](Document::Node *n) { n->deleteLater(); });
    if (!NodeMime::decode(data, copied.get()))
        return false;
    const QPointF at = m_canvas->mapPoint(scenePos);
    // One step, the scene taking the many new items in one go, and the new selection
    // announced once.
    const SelectionCommand step(this, tr("paste idea nodes"), SelectionCommand::Batched);
    const QList<QUuid> ids = doc->importNodes(copied.get(), currentLayer(), at.x(), at.y(), nullptr);
    m_documentNode->selectNodes(ids, true);
    return !ids.isEmpty();
}

void MindmapViewImpl::pasteOntoIdea()
{
    for (IdeaNode *idea : selectedIdeas()) {
        const QMimeData *data = pasteClipboardData();
        if (!data)
            continue;
        if (data->hasFormat(kPasteSvgMime) || data->hasFormat(kPasteSvgxMime)) {
            ShapeLib::ShapesFactory *factory = ShapeLib::ShapesFactory::instance();
            std::unique_ptr<ShapeLib::Shape> shape(factory ? factory->createPictureFromSvg(svgOf(data), data->text())
                                                           : nullptr);
            if (shape)
                wearPicture(idea, shape.get());
        } else if (data->hasImage()) {
            ShapeLib::ShapeImage shape(QUuid::createUuid());
            shape.setName(tr("image").toLower());
            shape.setImage(qvariant_cast<QImage>(data->imageData()));
            Canvas::applyIdeaIconOptions(&shape);
            // The picture may bring a title place of its own.
            idea->setShape(&shape, false);
        } else if (data->hasUrls() && !data->urls().isEmpty()) {
            const QUrl url = data->urls().constFirst();
            const QString path = url.isLocalFile() ? QFileInfo(url.toLocalFile()).absoluteFilePath() : QString();
            ShapeLib::ShapesFactory *factory = ShapeLib::ShapesFactory::instance();
            if (path.isEmpty() || !Util::isReadableFile(path) || !factory
                || idea->ideaType() == Document::IdeaNodeTypes::Image || !idea->documentSettings())
                continue;
            std::unique_ptr<ShapeLib::Shape> shape(factory->loadShapeFile(path));
            if (shape)
                wearPicture(idea, shape.get());
        }
    }
}

} // namespace MMView
} // namespace Orvan
