// What the map's scene does with keys and clicks on empty canvas: Return and double-clicks
// start quick idea creation, clicks place ideas and bend points, Escape leaves the special
// modes; events on items go to the items first.

#include "mapview/canvas/Canvas.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "framework/app/AppEnv.h"
#include "framework/undo/OperationHandle.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/RotateTiltDrag.h"
#include "persistence/mime/NodeMime.h"
#include "richtext/HtmlFragments.h"
#include "richtext/image/SvgxPictures.h"
#include "widgets/controls/VariantAnimation.h"

#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QTransform>

#include <utility>

namespace Orvan {
namespace MMView {

namespace {

// Turns drag, key and mouse events on the scene into document edits and mode changes. A drop is
// matched against one data form after another until one fits, richest first. Input handlers rarely
// create ideas outright: they call setMode, and modeChanged, comparing mode() with previousMode(),
// starts the work that belongs to the new mode. Handlers talk to each other through member flags:
// m_awaitFirstIdea holds creation back until a key or click, m_pendingIdeaPosition carries a
// double-click's place across the mode change, and m_doubleClickGuard and m_pressedWhileEditing
// tell a later mouse release what came before it.
const char kSvgMime[] = "image/svg";
const char kSvgxMime[] = "image/svgx";

UIUtil::Vec2D vectorOf(const QPointF &p)
{
    return UIUtil::Vec2D(p.x(), p.y());
}

// A drag over a shown item is that item's to take; the canvas takes only what falls beside them.
bool overVisibleItem(const QGraphicsScene *scene, const QGraphicsSceneDragDropEvent *event)
{
    const QGraphicsItem *hit = scene->itemAt(event->scenePos(), QTransform());
    return hit && hit->isVisible();
}

// Takes a pointer to the option's getter so that both drop options share one null check. Without
// an AppEnv the option counts as off.
bool dropOption(bool (OptionsUI::OptionsSettingsContainer::*read)())
{
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    return env && (env->*read)();
}

} // namespace

// --- drops ---

void Canvas::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    if (overVisibleItem(this, event)) {
        QGraphicsScene::dragEnterEvent(event);
        return;
    }
    // Blocked editing refuses the drag only here, on bare canvas; an item under the pointer has
    // already been given its say above.
    if (isEditBlocked()) {
        event->ignore();
        return;
    }
    const QMimeData *data = event->mimeData();
    // Only the form of the data counts at this point. The drop options are read later, in
    // dropEvent, so a drag accepted here may still end up with the base class there.
    if (data
        && (data->hasImage() || data->hasText() || data->hasHtml() || data->hasUrls()
            || data->hasFormat(QLatin1String(kSvgMime)) || data->hasFormat(QLatin1String(kSvgxMime))
            || NodeMime::canDecode(data))) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    event->ignore();
}

void Canvas::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    if (isEditBlocked()) {
        event->ignore();
        return;
    }
    if (overVisibleItem(this, event)) {
        QGraphicsScene::dragMoveEvent(event);
        return;
    }
    // The formats are not tested again, since dragEnterEvent did that when the drag came in.
    event->accept();
}

void Canvas::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    if (overVisibleItem(this, event)) {
        QGraphicsScene::dropEvent(event);
        return;
    }
    if (isEditBlocked()) {
        event->ignore();
        return;
    }
    // Open title editors are closed before anything is inserted, so typing in progress is finished
    // before the drop changes the map.
    selectedItemsTitleEditCloseAction();
    closeTitleEditors();
    if (QGraphicsView *view = firstView())
        view->setFocus(Qt::OtherFocusReason);
    const QPointF at = event->scenePos();
    const QMimeData *data = event->mimeData();
    if (!data) {
        QGraphicsScene::dropEvent(event);
        return;
    }
    // One drag often offers several forms at once, say an image, HTML, an address and text. The
    // first match wins and the rest are left alone, so the order of these tests decides what the
    // user gets.
    if (dropPicture(data, at) || dropHtml(data, at)) {
        event->acceptProposedAction();
        return;
    }
    // With the option off, the drop is not refused but goes on to the text test below.
    if (data->hasUrls() && dropOption(&OptionsUI::OptionsSettingsContainer::enableDropDocuments)) {
        insertUrls(data->urls(), at, QStringList());
        event->acceptProposedAction();
        return;
    }
    if (data->hasText()) {
        insertText(data->text(), at);
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    // Reached only when the data offers no text: idea nodes that also carry text land as text.
    if (NodeMime::canDecode(data)) {
        dropIdeaNodes(data, at);
        event->accept();
        return;
    }
    QGraphicsScene::dropEvent(event);
}

// SVG in either form, then an image when dropped images are wanted.
bool Canvas::dropPicture(const QMimeData *data, const QPointF &scenePoint)
{
    // SVG is tested before the bitmap, so a drag offering both keeps its vector form. Neither SVG
    // form depends on the dropped images option.
    if (data->hasFormat(QLatin1String(kSvgMime))) {
        insertSvgIdea(QString::fromUtf8(data->data(QLatin1String(kSvgMime))), scenePoint, data->text());
        return true;
    }
    if (data->hasFormat(QLatin1String(kSvgxMime))) {
        const QByteArray svg = UIUtil::decodeSvgx(data->data(QLatin1String(kSvgxMime)));
        insertSvgIdea(QString::fromUtf8(svg), scenePoint, data->text());
        return true;
    }
    if (data->hasImage() && dropOption(&OptionsUI::OptionsSettingsContainer::enableDropImages)) {
        insertImageIdea(qvariant_cast<QImage>(data->imageData()), scenePoint, QString());
        return true;
    }
    return false;
}

// HTML that holds a picture or the address of one; any other HTML goes on to the next form.
bool Canvas::dropHtml(const QMimeData *data, const QPointF &scenePoint)
{
    if (!data->hasHtml())
        return false;
    // A picture held in the HTML itself is preferred to an address. The address goes straight to
    // insertUrls, without asking the option that dropEvent checks for plain URLs.
    const UIUtil::ClipboardImage image = UIUtil::imageFromClipboardHtml(data->html());
    if (!image.image.isNull()) {
        insertImageIdea(image.image, scenePoint, image.title);
        return true;
    }
    const UIUtil::ClipboardImageLink link = UIUtil::imageUrlFromClipboardHtml(data->html());
    if (!link.url.isEmpty()) {
        insertUrls({link.url}, scenePoint, {link.title});
        return true;
    }
    return false;
}

bool Canvas::dropIdeaNodes(const QMimeData *data, const QPointF &scenePoint)
{
    // A temporary holder for the decoded ideas, owned by this method. There is no early return
    // below, so deleteLater is reached even when decoding fails or there is no document.
    auto *nodes = new Document::Node;
    bool made = false;
    Document::DocumentObj *doc = m_documentNode ? m_documentNode->document() : nullptr;
    if (NodeMime::decode(data, nodes) && doc) {
        // The handle lives to the end of this block, so it spans both the import and the selection
        // of the new ideas. Without an undo stack an empty handle stands in.
        const OrvanUtil::OperationHandle step = doc->undoStack()
                                                    ? doc->undoStack()->operation(tr("paste idea nodes"), false)
                                                    : OrvanUtil::OperationHandle();
        const QPointF at = mapPoint(scenePoint);
        const QList<QUuid> ids = doc->importNodes(nodes, layer(), at.x(), at.y(), nullptr);
        if (m_documentNode)
            m_documentNode->selectNodes(ids, true);
        made = !ids.isEmpty();
    }
    nodes->deleteLater();
    return made;
}

// --- keys and clicks ---

void Canvas::keyPressEvent(QKeyEvent *event)
{
    if (!event)
        return;
    // Must come before the animation test: this call can finish the opening zoom by itself,
    // whereas the test below would throw the key away.
    if (startFirstIdeaByKey(event))
        return;
    if (isAnimating()) {
        event->ignore();
        return;
    }
    // The focused item, such as an open title editor, sees the key first. The canvas handling
    // below then runs whether or not the item accepted it.
    QGraphicsScene::keyPressEvent(event);
    const int key = event->key();
    const bool control = event->modifiers() & Qt::ControlModifier;
    // CreateIdeasMode is not among the modes left here, so Escape during idea creation deals only
    // with editors and selection.
    if (key == Qt::Key_Escape) {
        if (mode() == CreateLinksMode || mode() == LinkInProgressMode || mode() == StickyIdeasMode)
            setMode(NormalMode);
        // As in other editors, Escape first ends the typing and keeps what was typed into
        // selected; only a second Escape lets the selection go.
        if (openTitleEditorCount() > 0)
            closeTitleEditorsKeepingSelection();
        else if (selectionCount() > 0)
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
    // m_returnGuard makes one Return pass without starting an idea. It is cleared by the next key
    // that gets to the end of this method; Escape, undo and redo return earlier and leave it set.
    if (key == Qt::Key_Return && mode() == NormalMode && !m_returnGuard)
        setMode(CreateIdeasMode);
    m_returnGuard = false;
}

bool Canvas::startFirstIdeaByKey(QKeyEvent *event)
{
    // Returning true means the key is used up, even when creation failed; false hands it back to
    // the normal handling in keyPressEvent.
    if (!m_awaitFirstIdea || mode() != CreateIdeasMode || openTitleEditorCount() > 0 || views().isEmpty())
        return false;
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const QString text = event->text();
    // Shift is allowed, so "A" counts as typing while Ctrl+A does not. Return's own text is a
    // control character and not printable, so a key is never both enter and typed.
    const bool typed = !text.isEmpty() && text.at(0).isPrint()
                       && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!enter && !typed)
        return false;
    // Ideas that came another way (another window of the document) end the wait.
    if (m_documentNode && Document::IdeaNode::centralIdeaCount(layer(), m_documentNode.data()) > 0) {
        m_awaitFirstIdea = false;
        return false;
    }
    // The new window's first zoom is cut short rather than the key lost.
    if (m_zoomAnimation && m_zoomAnimation->state() == QAbstractAnimation::Running)
        m_zoomAnimation->setCurrentTime(m_zoomAnimation->totalDuration());
    // Some other animation may still be running after the zoom was ended. The wait then stays on,
    // and keyPressEvent ignores the key.
    if (isAnimating())
        return false;
    // Where the map's own wait would put it: a quarter into the view.
    const QGraphicsView *view = views().constFirst();
    // For a viewport of 800 by 600 this is view point (200, 150), then mapped to the scene, so the
    // idea shows in the same place whatever the scroll or zoom.
    const QPointF at = view->mapToScene(view->viewport()->width() / 4, view->viewport()->height() / 4);
    // Cleared before the attempt, so that a failure also ends the wait and the next key is handled
    // normally.
    m_awaitFirstIdea = false;
    if (!newBrainstormIdeaAt(int(at.x()), int(at.y()), 0)) {
        emit logMessage(7, tr("Failed to make a new brainstorm idea."));
        setMode(NormalMode);
        return true;
    }
    // The letter is the title's first; Return only opens the title.
    if (typed)
        QGraphicsScene::keyPressEvent(event);
    return true;
}

void Canvas::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!event)
        return;
    if (isAnimating()) {
        event->ignore();
        return;
    }
    // buttons() must equal the left button exactly, so a drag with a second button held does not
    // rotate. The vector from the centre to the pointer is the base for the first move.
    if (event->buttons() == Qt::LeftButton && mode() == RotateAndTiltMode) {
        m_dragVector = vectorOf(event->scenePos()) - center();
        event->accept();
        return;
    }
    // Presses stop here while presenting, so items do not get them either.
    if (mode() == PresentationMode)
        return;
    // The press may end the title being typed (its editor loses the keyboard); the click
    // still counts as one made while it was open.
    m_pressedWhileEditing = openTitleEditorCount() > 0;
    // A plain click on bare canvas drops the selection; with a modifier held it is kept, so a
    // selection can be extended.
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
    if (event->buttons() == Qt::LeftButton && mode() == RotateAndTiltMode) {
        const UIUtil::Vec2D now = vectorOf(event->scenePos()) - center();
        // Each move yields only the change since the last one. With the centre at (100, 100), a
        // press at (150, 100) stores (50, 0); moving to (150, 120) compares that with (50, 20),
        // which is stored in turn. Without the update below, the first part of the drag would be
        // applied again on every move.
        const RotateTiltStep step = rotateTiltStep(m_dragVector, now, tilt(), rotation());
        setTiltAndRotation(step.tilt, step.rotation);
        m_dragVector = now;
        event->accept();
        return;
    }
    QGraphicsScene::mouseMoveEvent(event);
    // The base class runs first; after that the last link point follows the pointer, also with no
    // button held.
    if (mode() == LinkInProgressMode) {
        moveLastLinkPoint(event->scenePos());
        event->accept();
    }
}

int Canvas::openTitleEditorCount() const
{
    // Counted afresh on each call, which is why mousePressEvent asks before it passes the press
    // on: afterwards the editor may be gone.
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
    // A double-click is followed by one more release. The guard swallows it; otherwise it would
    // count as a click in the mode the double-click had just set.
    if (event->isAccepted() || m_doubleClickGuard) {
        m_doubleClickGuard = false;
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Only an idea node stops the click here; an item of another type that let the release through
    // is treated like bare canvas.
    const QGraphicsItem *hit = itemAt(event->scenePos(), QTransform());
    if (hit && hit->type() == CanvasIdeaNode::Type)
        return;
    switch (mode()) {
    case CreateIdeasMode:
        // If the press closed an editor, the count is already 0 but the flag is still true, so
        // that click only ends the typing. The exchange resets the flag, and the next click can
        // place an idea.
        if (openTitleEditorCount() == 0 && !std::exchange(m_pressedWhileEditing, false)) {
            m_awaitFirstIdea = false;
            beginCreationMacro(tr("add text idea"));
            // A null id marks "nothing made yet". If it is still null after the attempt, the macro
            // is closed at once; otherwise it stays open beyond this handler.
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
    // Set before the tests below, because the extra release comes even when this double-click does
    // nothing more.
    m_doubleClickGuard = true;
    if (event->button() != Qt::LeftButton || !onEmptyCanvas(event->scenePos()))
        return;
    if (mode() == NormalMode) {
        // Both members must be set before setMode, since beginCreateIdeas reads them when the mode
        // change is handled.
        m_pendingIdeaPosition = event->scenePos();
        m_pendingIdeaPositionSet = true;
        setMode(CreateIdeasMode);
    } else if (mode() == CreateIdeasMode && m_awaitFirstIdea) {
        // The mode is already CreateIdeasMode, so no mode change would start the idea; it is made
        // directly.
        m_awaitFirstIdea = false;
        const QPointF at = event->scenePos();
        if (!newBrainstormIdeaAt(int(at.x()), int(at.y()), 0)) {
            emit logMessage(7, tr("Failed to make a new brainstorm idea."));
            setMode(NormalMode);
        }
    }
}

void Canvas::modeChanged()
{
    // Both modes are copied because the steps below may call setMode again; the tests on the
    // copies still describe the change being handled.
    const int now = mode();
    const int before = previousMode();
    if (now != CreateIdeasMode)
        m_awaitFirstIdea = false;
    // Going back to CreateLinksMode is the one change that leaves a link under way alone.
    if (before == LinkInProgressMode && now != CreateLinksMode)
        stopLinking();
    // An idea selected beforehand becomes the start of the link, so one click on the other idea is
    // enough.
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
    // Asks mode() again instead of using the copy, as a failed step above may have gone back to
    // NormalMode.
    if (mode() == StickyIdeasMode)
        clearStickyIdeas();
}

void Canvas::beginCreateIdeas()
{
    // While the map waits for its first idea, entering the mode creates nothing; a typed key,
    // Return, a click or a double-click does it later.
    if (m_awaitFirstIdea)
        return;
    CanvasIdeaNode *selected = singleSelectedIdeaItem();
    // A selected idea takes precedence over a stored position. A plain double-click normally
    // arrives with nothing selected, as its first press cleared the selection.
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
        // The position is good for one use; if the flag stayed set, a later Return would place its
        // idea at the old double-click.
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
