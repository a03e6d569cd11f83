// Outside data made into ideas at a scene point: SVG pictures, images, addresses and text,
// each one named undo step, the new idea selected with its title editor open.

#include "mapview/canvas/Canvas.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/undo/OperationHandle.h"
#include "references/model/BibRefStruct.h"
#include "tables/model/Table.h"
#include "widgets/controls/ImageUtils.h"
#include "shapes/pictures/ShapeImage.h"
#include "shapes/pictures/ShapePicture.h"

#include <QImage>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;

namespace {

// An SVG whose fill placeholder colour stands once centres its title; others put it below.
const char kTitleAreaColour[] = "#757575";
} // namespace

// Opens a named undo step on the document that holds the node. Callers keep the handle in a local
// until they return, or for one turn of a loop, so that all they change meanwhile falls into one
// step. With no node, document or undo stack the handle is empty and the caller goes on
// regardless.
OrvanUtil::OperationHandle Canvas::stepOn(const Document::LayeredNode *node, const QString &text)
{
    Document::DocumentObj *doc = node ? node->document() : nullptr;
    if (!doc || !doc->undoStack())
        return OrvanUtil::OperationHandle();
    return doc->undoStack()->operation(text, false);
}

void Canvas::applyIdeaIconOptions(ShapeLib::Shape *shape)
{
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    if (env && shape)
        shape->limitImageSize(env->restrictIdeaIconSize(), env->maxIdeaIconSize(), env->autoTransparencyIdeaIcon());
}

void Canvas::selectOnlyNewestIdea()
{
    if (m_documentNode)
        m_documentNode->clearSelection();
    showNewIdeaItem();
}

// Works on the selection, not on a given idea, so the new idea must already be the selected one
// when this is called.
void Canvas::showInsertedIdea()
{
    selectedItemsTitleEditAction();
    updateScene();
}

void Canvas::insertSvgIdea(const QString &svg, const QPointF &scenePoint, const QString &title)
{
    if (isEditBlocked())
        return;
    // An item's editor writes its text to its node as it closes, so editors are closed before the
    // step opens; otherwise a title typed there would be undone together with this picture.
    closeTitleEditors();
    const OrvanUtil::OperationHandle step = stepOn(m_documentNode.data(), tr("add svg image"));
    IdeaNode *idea = createTextIdea(scenePoint);
    if (!idea)
        return;
    idea->setTitle(title);
    auto *picture = new ShapeLib::ShapePicture;
    picture->setDisplayName(title.toLower());
    picture->setLongName(title.toLower());
    picture->setSvg(svg, true);
    idea->setShape(picture, true);
    picture->deleteLater();
    // Exactly one occurrence gives location 0; none, or two and more, give 1.
    idea->setTitleLocation(svg.count(QLatin1String(kTitleAreaColour)) == 1 ? 0 : 1);
    showInsertedIdea();
}

// The name is the given title, else the Title text stored in the picture, else the general word
// for an image. With no title and a stored text of Sunset, the idea is named Sunset. A null image
// makes nothing.
void Canvas::insertImageIdea(const QImage &image, const QPointF &scenePoint, const QString &title)
{
    if (isEditBlocked() || image.isNull())
        return;
    QImage picture = image;
    QString name = title;
    if (name.isEmpty())
        name = picture.text(QStringLiteral("Title"));
    // The general word is not written into the picture, so it cannot be read back later as the
    // picture's own title.
    if (name.isEmpty())
        name = tr("image");
    else
        picture.setText(QStringLiteral("Title"), name);
    closeTitleEditors();
    const OrvanUtil::OperationHandle step = stepOn(m_documentNode.data(), tr("add image"));
    IdeaNode *idea = createTextIdea(scenePoint);
    if (!idea)
        return;
    giveImageShape(idea, picture, name);
    idea->setTitle(name);
    showInsertedIdea();
}

// A text idea wearing the picture as an image shape, as every pasted picture becomes.
void Canvas::giveImageShape(IdeaNode *idea, const QImage &picture, const QString &name)
{
    auto *shape = new ShapeLib::ShapeImage;
    shape->setDisplayName(name.toLower());
    shape->setLongName(name.toLower());
    shape->setImage(picture);
    applyIdeaIconOptions(shape);
    idea->setShape(shape, false);
    shape->deleteLater();
}

// Makes either a plain idea wearing the first frame as a still picture, or a movie idea given the
// whole animation. Without a document node the second way makes nothing.
void Canvas::insertMovieIdea(const QByteArray &movie, const QPointF &scenePoint, const QString &title,
                             bool asShape)
{
    if (isEditBlocked())
        return;
    const QString name = title.isEmpty() ? tr("animation") : title;
    // An animation whose first frame cannot be read is refused before anything is made.
    const QImage firstFrame = UIUtil::imageFromMovieData(movie, QString());
    if (firstFrame.isNull()) {
        emit logMessage(7, tr("The animation could not be read."));
        return;
    }
    closeTitleEditors();
    const OrvanUtil::OperationHandle step = stepOn(m_documentNode.data(), tr("add movie"));
    IdeaNode *idea = nullptr;
    if (asShape) {
        idea = createTextIdea(scenePoint);
        if (idea)
            giveImageShape(idea, firstFrame, name);
    } else if (m_documentNode) {
        // The node is made here without the canvas's own helpers, so the scene point is converted
        // to a map point first, and the new idea is selected below for the edit action to find it.
        idea = IdeaNode::addMovieIdea(m_documentNode.data(), layer(), UIUtil::Vec2D(mapPoint(scenePoint).x(), mapPoint(scenePoint).y()), movie,
                                      name);
        if (idea) {
            idea->setSelected(true);
            idea->restrictIconSize();
        }
    }
    if (!idea)
        return;
    idea->setTitle(name);
    if (asShape)
        selectedItemsTitleEditAction();
    else
        selectedItemsEditAction();
    updateScene();
}

// Each reference is an undo step of its own, as the handle lives for one turn of the loop: after
// five references, one undo takes back the fifth alone.
void Canvas::insertReferenceIdeas(const QList<BibRefLib::BibRefStruct> &references, const QPointF &scenePoint)
{
    if (isEditBlocked() || references.isEmpty() || !m_documentNode)
        return;
    const UIUtil::MouseCursorHandle busy(Qt::WaitCursor);
    closeTitleEditors();
    for (const BibRefLib::BibRefStruct &reference : references) {
        const OrvanUtil::OperationHandle step = stepOn(m_documentNode.data(), tr("add references"));
        bool found = false;
        QPoint spot = findFreeSpot(int(scenePoint.x()), int(scenePoint.y()), 100, found);
        // With no free spot the idea goes to the drop point itself. The search starts from the
        // truncated point, while this one is rounded: 10.7 becomes 10 above and 11 here.
        if (!found)
            spot = scenePoint.toPoint();
        IdeaNode *idea = createBibRefIdea(spot);
        if (!idea)
            return;
        idea->setIsCentral(layer(), true);
        idea->setTitle(reference.shortTag());
        idea->setBibRef(reference);
    }
    selectOnlyNewestIdea();
    updateScene();
}

void Canvas::insertTableIdea(const QList<QStringList> &rows, const QPointF &scenePoint)
{
    if (isEditBlocked())
        return;
    closeTitleEditors();
    const OrvanUtil::OperationHandle step = stepOn(m_documentNode.data(), tr("add table"));
    IdeaNode *idea = createTableIdea(scenePoint);
    if (!idea)
        return;
    idea->setTitle(tr("[Table]"));
    if (TableLib::Table *table = idea->table())
        table->setCellTexts(rows, true);
    showInsertedIdea();
}

void Canvas::insertText(const QString &text, const QPointF &scenePoint)
{
    if (isEditBlocked())
        return;
    const QUrl url(text.trimmed(), QUrl::TolerantMode);
    // A host is asked for because tolerant parsing accepts nearly any text as a relative address:
    // a single word is valid but has no host, and so goes on as text.
    if (url.isValid() && !url.host().isEmpty()) {
        insertUrls({url}, scenePoint, QStringList());
        return;
    }
    // Blank lines do not count: two lines with an empty one between them bring up the question,
    // one line followed by line breaks does not.
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Both slots read these parts by position, so the order of text, point and lines must match
    // theirs.
    const QVariant payload = QVariantList{text, scenePoint, lines};
    if (lines.size() < 2) {
        insertOneIdea(payload);
        return;
    }
    // The slots are named as strings, so renaming one or changing its parameter here or there
    // still compiles and fails only at run time.
    UIUtil::MsgBox::showQuestion(
        ownerWidget(), tr("Multiple ideas or single paragraph?"),
        tr("Do you want to paste this text as multiple ideas with one idea per line? Selecting No will paste "
           "this text as a single paragraph."),
        {UIUtil::MsgBoxButton(QMessageBox::Yes, this, SLOT(insertMultipleIdeas(QVariant)), payload),
         UIUtil::MsgBoxButton(QMessageBox::No, this, SLOT(insertOneIdea(QVariant)), payload)},
        QMessageBox::Yes);
}

// Serves both as a button's slot and as a direct call from insertText. A payload without its three
// parts is ignored.
bool Canvas::insertOneIdea(const QVariant &payload)
{
    const QVariantList parts = payload.toList();
    if (parts.size() != 3)
        return false;
    // The idea with its title and text is one step, as an idea typed in is.
    const OrvanUtil::OperationHandle step = stepOn(m_documentNode.data(), tr("add text idea"));
    insertIdea(parts.at(0).toString(), parts.at(1).toPointF());
    return false;
}

bool Canvas::insertMultipleIdeas(const QVariant &payload)
{
    const QVariantList parts = payload.toList();
    if (parts.size() == 3)
        insertIdeas(parts.at(2).toStringList());
    return false;
}

} // namespace MMView
} // namespace Orvan
