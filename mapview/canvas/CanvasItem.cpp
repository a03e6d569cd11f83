#include "mapview/canvas/CanvasItem.h"

#include "document/model/DrawableNode.h"
#include "framework/app/AppEnv.h"
#include "document/ideas/IdeaNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/SelectionPulse.h"
#include "mapview/editors/CanvasTitleEdit.h"
#include "widgets/controls/VariantAnimation.h"

#include <QEasingCurve>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QTimer>

namespace Orvan {
namespace MMView {

using Document::DrawableNode;

CanvasItem::CanvasItem(Canvas *canvas, DrawableNode *node, QGraphicsItem::GraphicsItemFlags extraFlags)
    : QGraphicsObject(nullptr)
    // The view's zoom and place alone leave an item as it is; an open title editor hears
    // them through the canvas.
    , CanvasState(canvas, false)
    , m_nodeId(node ? node->id() : QUuid())
    , m_canvas(canvas)
{
    if (node) {
        m_title = node->title();
        m_useAutomaticTextColor = node->useAutomaticTextColor();
        const int layer = currentLayer();
        m_collapsed = node->isCollapsed(layer);
        setVisible(!m_collapsed && node->isVisible(layer));
        readNodeValues(node);
    }
    m_ready = true;
    setAcceptHoverEvents(true);
    // Moves are told to the canvas, which keeps an index of where items stand.
    setFlags(flags() | QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemSendsGeometryChanges | extraFlags);
}

CanvasItem::~CanvasItem()
{
    if (m_canvas)
        m_canvas->forgetIndexedItem(this);
}

int CanvasItem::currentLayer() const
{
    return root() ? root()->layer() : 0;
}

void CanvasItem::readNodeValues(const DrawableNode *n)
{
    m_font = n->font();
    m_textColor = n->textColor();
    m_fillColor = n->fillColor();
    m_lineColor = n->lineColor();
    m_useAutomaticFillColor = n->useAutomaticFillColor();
    m_lineWidth = n->lineWidth();
    m_fillStyle = n->fillStyle();
    m_locked = n->isLocked();
    m_isStyle = n->isStyle();
    m_dateModified = n->dateModified();
}

Qt::BrushStyle CanvasItem::brushStyleFor(int fillStyle)
{
    if (fillStyle >= 1 && fillStyle <= 15)
        return Qt::BrushStyle(fillStyle + 1);
    if (fillStyle == 16)
        return Qt::NoBrush;
    return Qt::SolidPattern;
}

Qt::BrushStyle CanvasItem::brushStyle() const
{
    return brushStyleFor(m_fillStyle);
}

void CanvasItem::beginChange()
{
    if (m_changeDepth == 0 && !m_quietChange) {
        prepareGeometryChange();
        if (m_canvas)
            m_canvas->noteItemGeometryChange(this);
    }
    ++m_changeDepth;
}

void CanvasItem::endChange()
{
    if (m_changeDepth > 0)
        --m_changeDepth;
    if (m_quietChange)
        return;
    // The whole item, measured when the scene repaints: the change began with a geometry
    // change, so the scene repaints the whole item anyway, and asking for the bounds here
    // would work out geometry that an item keeps until it is painted.
    repaintItem();
}

void CanvasItem::connectEssentials()
{
    DrawableNode *n = node();
    if (!n)
        return;
    const auto unique = Qt::UniqueConnection;
    // A live node only leaves that state by being deleted, and the canvas drops the item
    // then; a node still being made is followed until it goes live.
    if (!n->isLive() || m_nodeConnected)
        connect(n, &Document::Node::stateChanged, this, &CanvasItem::handleNodeStateChanged, unique);
    if (!m_essentialsChosen) {
        m_essentialsChosen = true;
        m_followsThroughCanvas = n->isLive() && m_canvas && m_canvas->hearsChangesOf(n);
        const int layer = currentLayer();
        m_followedVisible = n->isVisible(layer);
    }
    if (!m_followsThroughCanvas) {
        connect(n, &DrawableNode::visibilityChanged, this, &CanvasItem::handleVisibilityChanged, unique);
        connect(n, &DrawableNode::collapsedChanged, this, &CanvasItem::handleCollapsedChanged, unique);
    }
    // Selection comes from the canvas, which follows the document's selection for all items.
    if (!m_canvas)
        connect(n, &Document::Node::isSelectedChanged, this, &CanvasItem::handleIsSelectedChanged, unique);
}

void CanvasItem::stopFollowingOnItsOwn()
{
    if (DrawableNode *n = node()) {
        disconnect(n, &DrawableNode::visibilityChanged, this, &CanvasItem::handleVisibilityChanged);
        disconnect(n, &DrawableNode::collapsedChanged, this, &CanvasItem::handleCollapsedChanged);
    }
}

void CanvasItem::connectToNode()
{
    DrawableNode *n = node();
    if (!n)
        return;
    m_nodeConnected = true;
    connectEssentials();
    const auto unique = Qt::UniqueConnection;
    connect(n, qOverload<const QUuid &, const QString &>(&Document::Node::titleChanged), this,
            &CanvasItem::handleTitleChanged, unique);
    connect(n, &DrawableNode::fontChanged, this, &CanvasItem::handleFontChanged, unique);
    connect(n, &DrawableNode::fillColorChanged, this, &CanvasItem::handleFillColorChanged, unique);
    connect(n, &DrawableNode::useAutomaticFillColorChanged, this,
            &CanvasItem::handleUseAutomaticFillColorChanged, unique);
    connect(n, &DrawableNode::useAutomaticTextColorChanged, this,
            &CanvasItem::handleUseAutomaticTextColorChanged, unique);
    connect(n, &DrawableNode::textColorChanged, this, &CanvasItem::handleTextColorChanged, unique);
    connect(n, &DrawableNode::lineColorChanged, this, &CanvasItem::handleLineColorChanged, unique);
    connect(n, &DrawableNode::lineWidthChanged, this, &CanvasItem::handleLineWidthChanged, unique);
    connect(n, &DrawableNode::fillStyleChanged, this, &CanvasItem::handleFillStyleChanged, unique);
    connect(n, &DrawableNode::isLockedChanged, this, &CanvasItem::handleIsLockedChanged, unique);
    connect(n, &DrawableNode::isStyleChanged, this, &CanvasItem::handleIsStyleChanged, unique);
    connect(n, &DrawableNode::dateModifiedChanged, this, &CanvasItem::handleDateModifiedChanged,
            unique);
    connect(n, &DrawableNode::titleEditActionSignal, this, &CanvasItem::onTitleEditAction, unique);
    connect(n, &DrawableNode::titleEditCloseActionSignal, this, &CanvasItem::onTitleEditCloseAction, unique);
}

void CanvasItem::ensureConnected()
{
    if (m_nodeConnected || !node())
        return;
    readNode();
    connectToNode();
}

void CanvasItem::readNodeIfChanged()
{
    DrawableNode *n = node();
    if (m_nodeConnected || !n)
        return;
    // The canvas tells its items of their nodes' changes; an item on its own listens itself.
    if (!m_watchingNode && !m_canvas) {
        m_watchingNode = true;
        connect(n, &Document::Node::nodeChanged, this, [this](int) { noteNodeChanged(); });
    }
    if (!m_nodeChangedSinceRead)
        return;
    m_nodeChangedSinceRead = false;
    // An item first read as a view paints it shows what it read in that very painting, and
    // was never painted before: asking the scene to repaint it would paint the view twice.
    // Only bounds that the reading moved are worth the scene's hearing.
    if (!m_readOnce && m_changeDepth == 0 && m_canvas && m_canvas->isPaintingScreen() && readsQuietlyWhilePainted()) {
        const QRectF before = boundingRect();
        m_quietChange = true;
        readNode();
        m_quietChange = false;
        if (boundingRect() != before) {
            beginChange();
            endChange();
        }
        return;
    }
    readNode();
}

void CanvasItem::followNodeChange()
{
    if (m_followsThroughCanvas)
        followVisibility();
}

void CanvasItem::followVisibility()
{
    DrawableNode *n = node();
    if (!n)
        return;
    const int layer = currentLayer();
    const bool visible = n->isVisible(layer);
    if (visible != m_followedVisible) {
        m_followedVisible = visible;
        handleVisibilityChanged(m_nodeId, layer, visible);
    }
    // Compared with what the item shows: whether a fold hides it also depends on more than
    // the node's own flag (a central idea never folds away).
    const bool collapsed = n->isCollapsed(layer);
    if (showsFolded(collapsed) != m_collapsed)
        handleCollapsedChanged(m_nodeId, layer, collapsed);
}

void CanvasItem::noteNodeReadWhole()
{
    if (m_followsThroughCanvas)
        m_nodeChangedSinceRead = false;
}

void CanvasItem::noteNodeChanged()
{
    if (m_nodeConnected)
        return;
    // A selected item follows its node's changes as they come: the first change reads the
    // node and connects it, so that selecting many items at once makes no connections.
    if (isSelected()) {
        ensureConnected();
        return;
    }
    if (m_nodeChangedSinceRead)
        return;
    m_nodeChangedSinceRead = true;
    repaintItem();
}

void CanvasItem::repaintItem()
{
    update();
    if (m_canvas)
        m_canvas->noteItemRepaint(this);
}

void CanvasItem::readNode()
{
    if (DrawableNode *n = node()) {
        m_readOnce = true;
        beginChange();
        m_title = n->title();
        m_useAutomaticTextColor = n->useAutomaticTextColor();
        readNodeValues(n);
        endChange();
    }
}

void CanvasItem::disconnectFromNode()
{
    if (DrawableNode *n = node())
        n->disconnect(this);
    m_nodeConnected = false;
    m_hearsTitleEdits = false;
}

void CanvasItem::setCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    if (node())
        emit collapsedChanged(m_nodeId, currentLayer(), collapsed);
}

bool CanvasItem::projectionChanged(int flags) const
{
    // The centre only matters to a rotated or tilted view.
    const CanvasStateRoot *state = root();
    const bool flat = state && state->rotation() == 0 && state->tilt() == 0;
    const int moving = CanvasStateRoot::TiltChanged | CanvasStateRoot::RotationChanged
                       | CanvasStateRoot::LayerChanged | CanvasStateRoot::ItemScaleChanged
                       | (flat ? 0 : int(CanvasStateRoot::CenterChanged));
    return flags & moving;
}

void CanvasItem::stateChanged(int flags)
{
    if (!m_ready)
        return;
    if (flags & CanvasStateRoot::MultiTouchChanged)
        hideTitleEdit(false);
    else if (isTitleEditVisible())
        updateTitleEdit();
    if ((flags & CanvasStateRoot::LayerChanged) && root()) {
        if (DrawableNode *n = node()) {
            n->emitLayerSwitch(root()->previousLayer(), root()->layer());
            if (m_followsThroughCanvas)
                followVisibility();
        }
    }
}

void CanvasItem::handleNodeStateChanged(int state)
{
    DrawableNode *n = node();
    if (state == Document::Node::StateDeleted && m_canvas)
        m_canvas->noteStaleItem(this);
    if (state != Document::Node::StateLive || !n)
        return;
    // A node an undo brings back stands among the others again once it is live.
    if (m_canvas)
        m_canvas->stackAsInDocument(this);
    // A node made while the map is shown is registered before it goes live: from now on the
    // canvas hears its changes, including those it announces only to its parent (an
    // arrangement's moves), and the item's own connections would only hear part of them.
    if (!m_followsThroughCanvas && m_canvas && m_canvas->hearsChangesOf(n)) {
        m_followsThroughCanvas = true;
        stopFollowingOnItsOwn();
        m_followedVisible = n->isVisible(currentLayer());
    }
    for (int i = 0; i < n->noOfLayers(); ++i) {
        handleVisibilityChanged(m_nodeId, i, n->isVisible(i));
        handleCollapsedChanged(m_nodeId, i, n->isCollapsed(i));
    }
    handleFontChanged(m_nodeId, n->font());
    handleFillColorChanged(m_nodeId, n->fillColor());
    handleUseAutomaticFillColorChanged(m_nodeId, n->useAutomaticFillColor());
    handleTextColorChanged(m_nodeId, n->textColor());
    handleLineColorChanged(m_nodeId, n->lineColor());
    handleLineWidthChanged(m_nodeId, n->lineWidth());
    handleFillStyleChanged(m_nodeId, n->fillStyle());
    handleIsSelectedChanged(m_nodeId, n->isSelected());
    handleIsStyleChanged(m_nodeId, n->isStyle());
    handleIsLockedChanged(m_nodeId, n->isLocked());
    handleDateModifiedChanged(m_nodeId, n->dateModified());
}

void CanvasItem::handleTitleChanged(const QUuid &, const QString &title)
{
    beginChange();
    m_title = title;
    endChange();
    CanvasTitleEdit *edit = titleEdit();
    if (edit && edit->isVisible() && edit->text() != title)
        edit->setText(title);
}

bool CanvasItem::isFading() const
{
    return (m_fadeIn && m_fadeIn->state() == QAbstractAnimation::Running)
           || (m_fadeOut && m_fadeOut->state() == QAbstractAnimation::Running);
}

UIUtil::VariantAnimation *CanvasItem::fadeAnimation(bool in)
{
    UIUtil::VariantAnimation *&animation = in ? m_fadeIn : m_fadeOut;
    if (!animation) {
        animation = new UIUtil::VariantAnimation(this);
        animation->setStartValue(in ? 0.0 : 1.0);
        animation->setEndValue(in ? 1.0 : 0.0);
        animation->setEasingCurve(QEasingCurve::Type(in ? m_fadeInType : m_fadeOutType));
        animation->setDuration(in ? m_fadeInDuration : m_fadeOutDuration);
        connect(animation, &QVariantAnimation::valueChanged, this,
                &CanvasItem::handleOpacityAnimationValueChanged);
        connect(animation, &QAbstractAnimation::finished, this,
                &CanvasItem::handleOpacityAnimationFinished);
    }
    return animation;
}

void CanvasItem::setFadeInCurve(int easingType, int milliseconds)
{
    m_fadeInType = easingType;
    m_fadeInDuration = milliseconds;
    if (m_fadeIn) {
        m_fadeIn->setEasingCurve(QEasingCurve::Type(easingType));
        m_fadeIn->setDuration(milliseconds);
    }
}

void CanvasItem::setFadeOutCurve(int easingType, int milliseconds)
{
    m_fadeOutType = easingType;
    m_fadeOutDuration = milliseconds;
    if (m_fadeOut) {
        m_fadeOut->setEasingCurve(QEasingCurve::Type(easingType));
        m_fadeOut->setDuration(milliseconds);
    }
}

void CanvasItem::startFade(bool show)
{
    if (m_fadeIn)
        m_fadeIn->stop();
    if (m_fadeOut)
        m_fadeOut->stop();
    m_targetVisible = show;
    setEnabled(true);
    setVisible(true);
    fadeAnimation(show)->start();
}

void CanvasItem::handleOpacityAnimationValueChanged(const QVariant &value)
{
    bool ok = false;
    const double opacity = value.toDouble(&ok);
    if (ok)
        setOpacity(opacity);
}

void CanvasItem::handleOpacityAnimationFinished()
{
    // A fold that came while the fade ran keeps the item hidden.
    const bool shown = m_targetVisible && !m_collapsed;
    setEnabled(shown);
    setVisible(shown);
    if (m_canvas)
        m_canvas->noteFadeEnded();
}

void CanvasItem::handleVisibilityChanged(const QUuid &, int layer, bool visible)
{
    if (layer != currentLayer())
        return;
    // A link is drawn only between ends the node shows.
    if (CanvasIdeaNode *idea = asIdeaItem())
        idea->repaintLinks();
    if (!visible)
        letGoOfSelection();
    // A folded item stays hidden: unfolded, it shows if its node is shown then.
    if (m_collapsed) {
        if (m_fadeIn)
            m_fadeIn->stop();
        if (m_fadeOut)
            m_fadeOut->stop();
        m_targetVisible = visible;
        setEnabled(false);
        setVisible(false);
        return;
    }
    if (!visible && !isVisible() && !m_targetVisible)
        return;
    if (visible && isVisible() && m_targetVisible)
        return;
    startFade(visible);
}

void CanvasItem::handleCollapsedChanged(const QUuid &, int layer, bool collapsed)
{
    if (layer != currentLayer())
        return;
    collapsed = showsFolded(collapsed);
    // A fold hides the item at once; unfolded, it shows only where its node is shown.
    const DrawableNode *n = node();
    const bool shown = !collapsed && (!n || n->isVisible(layer));
    if (!shown) {
        letGoOfSelection();
        if (m_fadeIn)
            m_fadeIn->stop();
    }
    if (shown) {
        m_targetVisible = true;
        if (!isFading())
            setOpacity(1.0);
    }
    setEnabled(shown);
    setVisible(shown);
    setCollapsed(collapsed);
}

void CanvasItem::letGoOfSelection()
{
    // What the map no longer shows takes no command: a hidden node leaves the selection.
    DrawableNode *n = node();
    if (m_canvas && n && n->isSelected())
        n->setSelected(false);
}

void CanvasItem::handleFontChanged(const QUuid &, const QFont &font)
{
    beginChange();
    m_font = font;
    endChange();
    refreshTitleEditIfVisible();
}

void CanvasItem::handleFillColorChanged(const QUuid &, const QColor &colour)
{
    beginChange();
    m_fillColor = colour;
    endChange();
}

void CanvasItem::handleUseAutomaticFillColorChanged(const QUuid &, bool on)
{
    m_useAutomaticFillColor = on;
}

void CanvasItem::handleUseAutomaticTextColorChanged(const QUuid &, bool on)
{
    m_useAutomaticTextColor = on;
}

void CanvasItem::handleTextColorChanged(const QUuid &, const QColor &colour)
{
    beginChange();
    m_textColor = colour;
    endChange();
    refreshTitleEditIfVisible();
}

void CanvasItem::handleLineColorChanged(const QUuid &, const QColor &colour)
{
    beginChange();
    m_lineColor = colour;
    endChange();
}

void CanvasItem::handleLineWidthChanged(const QUuid &, int width)
{
    beginChange();
    m_lineWidth = width;
    endChange();
}

void CanvasItem::handleFillStyleChanged(const QUuid &, int style)
{
    beginChange();
    m_fillStyle = style;
    endChange();
}

void CanvasItem::handleIsSelectedChanged(const QUuid &, bool selected)
{
    if (isSelected() == selected)
        return;
    // On a canvas, a selected item connects on its node's first change (noteNodeChanged);
    // an item on its own hears no such change. Until then it answers the one request its
    // node makes of a selected item: to open its title editor.
    if (selected && !m_canvas) {
        ensureConnected();
    } else if (selected && !m_nodeConnected && !m_hearsTitleEdits && node()) {
        m_hearsTitleEdits = true;
        connect(node(), &DrawableNode::titleEditActionSignal, this, &CanvasItem::onTitleEditAction,
                Qt::UniqueConnection);
    }
    beginChange();
    if (selected && !isVisible())
        startFade(true);
    setSelected(selected);
    if (!isSelected())
        hideTitleEdit(false);
    endChange();
}

bool CanvasItem::selectionPulseWanted()
{
    // Without a program environment the option keeps its default, on.
    const OrvanBase::AppEnv *environment = OrvanBase::AppEnv::existingInstance();
    return !environment || environment->animateOpacityOfSelectedItems();
}

bool CanvasItem::isPulsing() const
{
    return m_pulse && m_pulse->isRunning();
}

double CanvasItem::selectionOpacity() const
{
    return m_pulse ? m_pulse->value() : 1.0;
}

UIUtil::VariantAnimation *CanvasItem::createSelectionPulse(QObject *owner, const std::function<bool()> &selected,
                                                           const std::function<void()> &changed)
{
    if (!selectionPulseWanted())
        return nullptr;
    auto *pulse = new UIUtil::VariantAnimation(owner);
    pulse->setStartValue(1.0);
    pulse->setEndValue(0.0);
    pulse->setDuration(1000);
    pulse->setEasingCurve(QEasingCurve::InOutQuart);
    pulse->setLoopCount(1);
    QObject::connect(pulse, &QVariantAnimation::valueChanged, owner, [changed](const QVariant &) { changed(); });
    QObject::connect(pulse, &QAbstractAnimation::finished, owner, [pulse, selected, changed]() {
        // The highlight keeps fading out and back while the item stays selected.
        if (selected()) {
            pulse->setDirection(pulse->direction() == QAbstractAnimation::Forward ? QAbstractAnimation::Backward
                                                                                 : QAbstractAnimation::Forward);
            pulse->start();
        }
        changed();
    });
    return pulse;
}

void CanvasItem::startSelectionPulse(bool selected)
{
    if (!selected) {
        m_pulse = nullptr;
        return;
    }
    if (isPulsing())
        return;
    // Items selected together pulse together, on one animation of their canvas.
    m_pulse = SelectionPulse::join(m_canvas ? static_cast<QObject *>(m_canvas) : this, this);
}

void CanvasItem::handleIsStyleChanged(const QUuid &, bool on)
{
    beginChange();
    m_isStyle = on;
    endChange();
}

void CanvasItem::handleIsLockedChanged(const QUuid &, bool on)
{
    beginChange();
    m_locked = on;
    endChange();
}

void CanvasItem::handleDateModifiedChanged(const QUuid &, const QDateTime &date)
{
    m_dateModified = date;
}

void CanvasItem::setModifiedAgeColors(const QColor &first, const QColor &second)
{
    m_modifiedAgeColor1 = first;
    m_modifiedAgeColor2 = second;
}

void CanvasItem::setModifiedAgeNoMins(int minutes)
{
    m_modifiedAgeMinutes = minutes;
}

QVariant CanvasItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Asked before every move and every new depth, which a turn of a tilted view gives every
    // item: nothing here answers either.
    if (change == QGraphicsItem::ItemPositionChange || change == QGraphicsItem::ItemZValueChange)
        return value;
    if (m_canvas
        && (change == QGraphicsItem::ItemPositionHasChanged || change == QGraphicsItem::ItemTransformHasChanged
            || change == QGraphicsItem::ItemScaleHasChanged || change == QGraphicsItem::ItemChildAddedChange))
        m_canvas->noteItemGeometryChange(this);
    if (m_canvas
        && (change == QGraphicsItem::ItemSelectedHasChanged || change == QGraphicsItem::ItemVisibleHasChanged
            || change == QGraphicsItem::ItemOpacityHasChanged || change == QGraphicsItem::ItemZValueHasChanged
            || change == QGraphicsItem::ItemEnabledHasChanged))
        m_canvas->noteItemRepaint(this);
    if (m_canvas && change == QGraphicsItem::ItemVisibleHasChanged) {
        if (value.toBool())
            m_canvas->noteItemShown(this);
        else
            m_canvas->noteItemLeft(this);
    }
    // The scene tells a hidden item of no pointer leaving it: shown again (on another layer,
    // unfolded), it would keep the buttons of an idea under the pointer.
    if (change == QGraphicsItem::ItemVisibleHasChanged && !value.toBool()) {
        if (CanvasIdeaNode *idea = asIdeaItem())
            idea->setHovered(false);
    }
    if (change == QGraphicsItem::ItemVisibleHasChanged || change == QGraphicsItem::ItemOpacityHasChanged) {
        // The scene tells each item it is given that it is visible, once it stands there: its
        // links show as they did, and painting all of them again would repaint a whole map
        // just opened a second time.
        const bool told = change == QGraphicsItem::ItemVisibleHasChanged;
        const bool changed = !told || value.toBool() != m_toldVisible;
        if (told)
            m_toldVisible = value.toBool();
        CanvasIdeaNode *idea = changed ? asIdeaItem() : nullptr;
        if (idea)
            idea->repaintLinks();
    }
    if (change == QGraphicsItem::ItemSelectedChange)
        startSelectionPulse(value.toBool());
    if (change == QGraphicsItem::ItemSelectedChange && !(root() && root()->isRubberBandSelecting())) {
        DrawableNode *n = node();
        const int layer = currentLayer();
        // The document's selection follows the scene's, for items the user can see.
        if (n && !n->isCollapsed(layer) && n->isVisible(layer) && n->isSelected() != value.toBool())
            n->setSelected(value.toBool());
    }
    return QGraphicsObject::itemChange(change, value);
}

bool CanvasItem::takesPresses() const
{
    if (!root())
        return true;
    const int mode = root()->mode();
    return mode == CanvasStateRoot::NormalMode || mode == CanvasStateRoot::CreateIdeasMode
           || mode == CanvasStateRoot::CreateLinkedIdeasMode;
}

void CanvasItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    if (!isVisible() || m_collapsed) {
        event->ignore();
        return;
    }
    if (!takesPresses()) {
        QGraphicsObject::contextMenuEvent(event);
        return;
    }
    ensureConnected();
    if (!isSelected()) {
        if (m_canvas)
            m_canvas->closeTitleEditors();
        if (DrawableNode *n = node())
            n->setSelected(true);
    }
    emit showSelectionContextMenu(event->screenPos());
    // The canvas hears every item's menu request; told directly, it needs no connection
    // per item.
    if (m_canvas)
        emit m_canvas->showSelectionContextMenu(event->screenPos());
    event->accept();
}

void CanvasItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!isVisible() || m_collapsed) {
        event->ignore();
        return;
    }
    ensureConnected();
    QGraphicsObject::mousePressEvent(event);
    if (takesPresses())
        event->accept();
}

void CanvasItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}

void CanvasItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    if (takesPresses())
        unsetCursor();
    QGraphicsObject::hoverLeaveEvent(event);
}

// --- the in-place title editor ---

bool CanvasItem::isTitleEditVisible() const
{
    const CanvasTitleEdit *edit = titleEdit();
    return edit && edit->isVisible();
}

void CanvasItem::refreshTitleEditIfVisible()
{
    if (isTitleEditVisible())
        updateTitleEdit();
}

void CanvasItem::updateTitleEdit()
{
    CanvasTitleEdit *edit = titleEdit();
    if (!edit)
        return;
    edit->setReadOnly(m_locked);
    edit->setZoom(root() ? root()->zoom() : 1.0);
}

void CanvasItem::showTitleEdit()
{
    CanvasTitleEdit *edit = titleEdit();
    if (edit && edit->isVisible())
        return;
    if (!edit) {
        createTitleEdit();
        edit = titleEdit();
        if (!edit)
            return;
    }
    ensureConnected();
    const auto unique = Qt::UniqueConnection;
    connect(edit, &CanvasTitleEdit::returnPressed, this, &CanvasItem::hideTitleEditByReturn, unique);
    connect(edit, &CanvasTitleEdit::textChanged, this, &CanvasItem::handleTitleEditChanged, unique);
    connect(edit, &CanvasTitleEdit::launchDoAction, this, &CanvasItem::doAction, unique);
    updateTitleEdit();
    edit->setText(m_title);
    edit->show();
    if (m_canvas)
        m_canvas->noteItemGeometryChange(this);
    QTimer::singleShot(100, edit, &CanvasTitleEdit::setTitleEditFocus);
    if (!m_hideTimer) {
        m_hideTimer = new QTimer(this);
        m_hideTimer->setSingleShot(true);
        connect(m_hideTimer, &QTimer::timeout, this, qOverload<>(&CanvasItem::hideTitleEdit));
    }
    m_hideTimer->start(UntouchedTitleEditMilliseconds);
    if (m_canvas)
        m_canvas->noteTitleEditOpened(this);
}

void CanvasItem::handleTitleEditChanged(const QString &text)
{
    // The editor grows with its text, and the item's area with it.
    if (m_canvas)
        m_canvas->noteItemGeometryChange(this);
    if (!m_hideTimer)
        return;
    if (text.isEmpty())
        m_hideTimer->start(EmptiedTitleEditMilliseconds);
    else
        m_hideTimer->stop();
}

void CanvasItem::hideTitleEdit(bool returnHit)
{
    CanvasTitleEdit *edit = titleEdit();
    if (!edit || !edit->isVisible())
        return;
    if (m_hideTimer)
        m_hideTimer->stop();
    const QString text = edit->text();
    if (DrawableNode *n = node()) {
        auto *idea = qobject_cast<Document::IdeaNode *>(n);
        // An idea keeps a title the editor was emptied of: the title is hidden instead.
        if (idea && !n->title().isEmpty() && text.isEmpty())
            idea->setTitleLocation(5);
        else if (text != n->title())
            n->setTitle(text);
        if (m_canvas)
            m_canvas->endCreationMacro();
    }
    edit->disconnect(this);
    edit->hide();
    if (m_canvas)
        m_canvas->noteItemGeometryChange(this);
    if (m_canvas)
        m_canvas->noteTitleEditClosed(this);
    // The canvas hears every editor that closes; told directly, it needs no connection per
    // item.
    const QPointer<CanvasItem> self(this);
    if (returnHit)
        emit titleEditClosedByReturn(this);
    else
        emit titleEditClosed(this);
    if (self && m_canvas) {
        if (returnHit)
            m_canvas->handleTitleEditClosedByReturn(this);
        else
            m_canvas->handleTitleEditClosed(this);
    }
}

void CanvasItem::hideTitleEditByReturn(bool makeAnother)
{
    if (!makeAnother && m_canvas)
        m_canvas->setReturnGuard(true);
    hideTitleEdit(makeAnother);
}

void CanvasItem::onTitleEditAction(const QUuid &, int, const QUuid &viewId)
{
    if (!viewId.isNull() && root() && viewId != root()->viewId())
        return;
    showTitleEdit();
}

void CanvasItem::onTitleEditCloseAction(const QUuid &)
{
    hideTitleEdit(false);
}

} // namespace MMView
} // namespace Orvan
