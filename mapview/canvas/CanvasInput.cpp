// What the map's scene does with keys and clicks on empty canvas: Return and double-clicks
// start quick idea creation, clicks place ideas and bend points, Escape leaves the special
// modes; events on items go to the items first.

#include "mapview/canvas/Canvas.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/LayeredNode.h"
#include "mapview/canvas/CanvasIdeaNode.h"

#include <QDateTime>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QTransform>

namespace Orvan {
namespace MMView {

void Canvas::keyPressEvent(QKeyEvent *event)
{
    if (!event)
        return;
    if (isAnimating()) {
        event->ignore();
        return;
    }
    QGraphicsScene::keyPressEvent(event);
    const int key = event->key();
    const bool control = event->modifiers() & Qt::ControlModifier;
    if (key == Qt::Key_Escape) {
        if (mode() == CreateLinksMode || mode() == LinkInProgressMode || mode() == StickyIdeasMode)
            setMode(NormalMode);
        if (selectionCount() > 0)
            closeTitleEditors();
        return;
    }
    if (key == Qt::Key_Undo || (key == Qt::Key_Z && control)) {
        emit undoKeyPressed();
        return;
    }
    if (key == Qt::Key_Redo || (key == Qt::Key_Y && control)) {
        emit redoKeyPressed();
        return;
    }
    if (key == Qt::Key_Return && mode() == NormalMode && !m_returnGuard)
        setMode(CreateIdeasMode);
    m_returnGuard = false;
}

void Canvas::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!event)
        return;
    if (isAnimating()) {
        event->ignore();
        return;
    }
    if (mode() == PresentationMode)
        return;
    if (event->modifiers() == Qt::NoModifier && onEmptyCanvas(event->scenePos()) && m_documentNode)
        m_documentNode->clearSelection();
    QGraphicsScene::mousePressEvent(event);
}

void Canvas::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!event)
        return;
    if (isAnimating()) {
        event->ignore();
        return;
    }
    QGraphicsScene::mouseMoveEvent(event);
    if (mode() == LinkInProgressMode) {
        moveLastLinkPoint(event->scenePos());
        event->accept();
    }
}

int Canvas::openTitleEditorCount() const
{
    return itemsWithOpenTitleEdit().size();
}

void Canvas::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!event)
        return;
    if (isAnimating()) {
        event->ignore();
        return;
    }
    QGraphicsScene::mouseReleaseEvent(event);
    if (event->isAccepted() || m_doubleClickGuard) {
        m_doubleClickGuard = false;
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const QGraphicsItem *hit = itemAt(event->scenePos(), QTransform());
    if (hit && hit->type() == CanvasIdeaNode::Type)
        return;
    switch (mode()) {
    case CreateIdeasMode:
        if (openTitleEditorCount() == 0) {
            beginCreationMacro(tr("add text idea"));
            m_newIdeaId = QUuid();
            addTextIdeaAt(event->scenePos());
            if (m_newIdeaId.isNull())
                endCreationMacro();
            event->accept();
        }
        break;
    case CreateLinksMode:
    case StickyIdeasMode:
        setMode(NormalMode);
        break;
    case LinkInProgressMode:
        if (hasLinkStart()) {
            addLinkPoint(event->scenePos());
            event->accept();
        } else {
            stopLinking();
        }
        break;
    default:
        break;
    }
}

void Canvas::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (mode() == PresentationMode)
        return;
    QGraphicsScene::mouseDoubleClickEvent(event);
    if (!event)
        return;
    if (isAnimating()) {
        event->ignore();
        return;
    }
    if (event->isAccepted())
        return;
    m_doubleClickGuard = true;
    if (event->button() == Qt::LeftButton && mode() == NormalMode && onEmptyCanvas(event->scenePos())) {
        m_pendingIdeaPosition = event->scenePos();
        m_pendingIdeaPositionSet = true;
        setMode(CreateIdeasMode);
    }
}

void Canvas::modeChanged()
{
    const int now = mode();
    const int before = previousMode();
    if (before == LinkInProgressMode && now != CreateLinksMode)
        stopLinking();
    if (now == CreateLinksMode && before == NormalMode) {
        if (CanvasIdeaNode *item = singleSelectedIdeaItem()) {
            startLinking(item);
            emit logMessage(7, tr("Now click on a second idea to create the link."));
        }
    }
    if (now == CreateIdeasMode)
        beginCreateIdeas();
    if (now == CreateLinkedIdeasMode) {
        CanvasIdeaNode *item = singleSelectedIdeaItem();
        if ((before == NormalMode || before == CreateIdeasMode) && item) {
            m_autoLinkSource = item;
            if (!newLinkedBrainstormIdea()) {
                emit logMessage(7, tr("Failed to make a new linked brainstorm idea."));
                setMode(NormalMode);
            }
        } else {
            emit logMessage(7, tr("Must have exactly one idea selected to enable auto-link."));
            setMode(NormalMode);
        }
    }
    if (mode() == StickyIdeasMode)
        clearStickyIdeas();
}

void Canvas::beginCreateIdeas()
{
    seedRandom(quint32(QDateTime::currentMSecsSinceEpoch()));
    CanvasIdeaNode *selected = singleSelectedIdeaItem();
    if (previousMode() == NormalMode && selected) {
        if (!newBrainstormIdea(selected)) {
            emit logMessage(7, tr("Failed to make a new brainstorm idea."));
            setMode(NormalMode);
        }
        return;
    }
    closeTitleEditors();
    bool made = false;
    if (m_pendingIdeaPositionSet) {
        m_pendingIdeaPositionSet = false;
        made = newBrainstormIdeaAt(int(m_pendingIdeaPosition.x()), int(m_pendingIdeaPosition.y()), 0);
    } else {
        made = newBrainstormIdea(nullptr);
    }
    if (!made) {
        emit logMessage(7, tr("Failed to make a new brainstorm idea."));
        setMode(NormalMode);
    }
}

} // namespace MMView
} // namespace Orvan
