#include "mapview/canvas/CanvasIdeaNode.h"

#include "core/Vec2D.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "document/styles/PresentationStyle.h"
#include "document/styles/TextViewStyle.h"
#include "document/model/DocumentObj.h"
#include "core/Exception.h"
#include "editors/windows/DocUISubWindowWidget.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/dialogs/MsgBoxButton.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "mapview/editors/CanvasIdeaTitleEdit.h"
#include "shapes/base/Shape.h"
#include "widgets/controls/ColorAnimation.h"
#include "widgets/controls/VariantAnimation.h"

#include <QEasingCurve>
#include <QGraphicsSceneHoverEvent>
#include <QMessageBox>
#include <QTimer>
#include <QGraphicsSceneMouseEvent>

#include <cfloat>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;

namespace {
// Colours are mixed in HSL while the fill colour animates.
const int kIdeaColourMode = 4;
const int kIdeaFillAnimationMilliseconds = 300;
const double kIdeaSizeStep = 1.1;
} // namespace

CanvasIdeaNode::CanvasIdeaNode(Canvas *canvas, IdeaNode *idea)
    : CanvasItem(canvas, idea)
    , ShapeLib::ShapeClient(idea ? idea->shape() : nullptr, idea ? idea->wMatrix() : QMatrix(), 1.0,
                            idea ? idea->title() : QString(), idea ? idea->font() : QFont(),
                            idea ? idea->titleLocation() : 0)
    , m_idea(idea)
{
    // Each turn of a projected view moves every idea: the two geometry notices the scene
    // would make for each move are left out, and standAt tells the index instead.
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, false);
    // The cache mode stays the default, NoCache.
    setAcceptDrops(true);
    setFadeInCurve(QEasingCurve::InQuad, 500);
    setFadeOutCurve(QEasingCurve::OutQuint, 500);
    if (canvas)
        m_canvasBackgroundColor = canvas->canvasColor();
    if (idea) {
        m_shapeNodeId = idea->shapeNodeId();
        readIdeaState();
        m_linkedLevel = idea->level(currentLayer());
        ShapeClient::setColor2(lineColor());
        ShapeDrawData::setColor3(CanvasItem::textColor());
        ShapeDrawData::setImage(idea->image());
        ShapeDrawData::setFillStyle(idea->fillStyle());
        if (root())
            ShapeDrawData::setScale(root()->itemScale());
        // The stored matrix already fits the stored title: fitting again while a map opens
        // would only record matrix changes nobody asked for.
        if (root() && root()->showNumberLabels())
            rebuildTitleText();
        readStyleValues();
        updateFillColor();
        updateTextColor();
    }
    connectEssentials();
    placeAt(canvasPosition(), false);
    // The base read the fold from the node's flag alone.
    if (idea && showsFolded(idea->isCollapsed(currentLayer())) != isCollapsed())
        handleCollapsedChanged(nodeId(), currentLayer(), idea->isCollapsed(currentLayer()));
}

CanvasIdeaNode::~CanvasIdeaNode()
{
    // The editor goes first, while the item it asks is still whole.
    if (m_titleEdit) {
        m_titleEdit->disconnect(this);
        delete m_titleEdit;
        m_titleEdit = nullptr;
    }
    if (DocUI::DocUISubWindowWidget *editor = floatingEditor())
        editor->deleteLater();
    for (CanvasLinkNode *link : qAsConst(m_linkEnds))
        link->forgetEndItem(this);
    disconnectFromNode();
}

Document::DrawableNode *CanvasIdeaNode::node() const
{
    return m_idea.data();
}

IdeaNode *CanvasIdeaNode::idea() const
{
    return m_idea.data();
}

void CanvasIdeaNode::readIdeaState()
{
    if (!m_idea)
        return;
    const int layer = currentLayer();
    const bool inRange = layer >= 0 && layer < m_idea->noOfLayers();
    m_isCentral = m_idea->isCentral(layer);
    const bool plain = m_isCentral || !inRange;
    m_priority = plain ? 1 : m_idea->priority(layer);
    m_level = plain ? 1 : m_idea->level(layer);
    m_subtreeWordCount = m_idea->subtreeWordCount(layer);
    m_requiredWordCount = m_idea->requiredWordCount(layer);
    m_showTitleInTextView = m_idea->showTitleInTextView(layer);
    m_orientation = m_idea->orientation(layer);
    m_examPoints = m_idea->examPoints();
    m_wordCount = m_idea->wordCount();
    m_showInTOC = m_idea->showInTOC();
    m_taskDone = m_idea->taskDone();
    m_kind = m_idea->ideaType();
    m_status = m_idea->status();
}

void CanvasIdeaNode::readStyleValues()
{
    Document::DocumentSettings *settings = m_idea ? m_idea->documentSettings() : nullptr;
    if (!settings)
        return;
    if (Document::IdeaMapStyle *style = settings->ideaMapStyle()) {
        setSelectionColor(style->selectedItemColor());
        setSelectionLineWidth(style->selectedItemLineWidth());
        const int points = style->defaultIdeaFont(m_kind).pointSize();
        if (points > 0)
            ShapeDrawData::setBasePointSize(points);
    }
    if (Document::PresentationStyle *presentation = settings->presentationStyle()) {
        setHighlightColor(presentation->presentationHighlightCurrentIdeaColor());
        setHighlightLineWidth(presentation->presentationHighlightCurrentIdeaLineWidth());
    }
}

void CanvasIdeaNode::readNode()
{
    CanvasItem::readNode();
    if (!m_idea)
        return;
    beginChange();
    readIdeaState();
    ShapeClient::setItemFont(m_idea->font(), false);
    ShapeClient::setTitleLocation(m_idea->titleLocation(), false);
    ShapeClient::setColor2(lineColor());
    ShapeDrawData::setFillStyle(m_idea->fillStyle());
    ShapeDrawData::setImage(m_idea->image());
    rebuildTitleText();
    updateFillColor();
    updateTextColor();
    endChange();
}

QRectF CanvasIdeaNode::rectForSize(const QSizeF &size) const
{
    const int w = int(size.width());
    const int h = int(size.height());
    return QRectF(w / -2, h / -2, size.width(), size.height());
}

QRectF CanvasIdeaNode::boundingRect() const
{
    // The selection frame and outline pen reach a little beyond the shape's box.
    const double margin = CanvasItem::lineWidth() + 4;
    return rectForSize(ShapeDrawData::size()).adjusted(-margin, -margin, margin, margin);
}

void CanvasIdeaNode::refresh()
{
    ensureConnected();
    beginChange();
    ShapeClient::refresh();
    endChange();
}

void CanvasIdeaNode::connectEssentials()
{
    CanvasItem::connectEssentials();
    if (!m_idea)
        return;
    const auto unique = Qt::UniqueConnection;
    IdeaNode *idea = m_idea.data();
    if (followsThroughCanvas()) {
        if (m_followedLayer < 0) {
            m_followedLayer = currentLayer();
            m_followedPosition = canvasPosition();
        }
    } else {
        connect(idea, &IdeaNode::movedTo, this, &CanvasIdeaNode::handleXYChanged, unique);
    }
    // Menus and other views ask an idea for its editor whether or not the item was touched;
    // the canvas hands on the requests of the ideas it hears.
    if (!canvas() || !canvas()->hearsChangesOf(idea)) {
        connect(idea, &IdeaNode::doActionSignal, this, &CanvasIdeaNode::handleDoAction, unique);
        connect(idea, &IdeaNode::editActionSignal, this, &CanvasIdeaNode::handleEditAction, unique);
    }
    // On a canvas, matrix and shape changes come through the canvas (followNodeChange).
    if (!canvas()) {
        connect(idea, &IdeaNode::wMatrixChanged, this, &CanvasIdeaNode::handleWMatrixChanged, unique);
        connect(idea, &IdeaNode::shapeIdChanged, this, &CanvasIdeaNode::handleShapeIDChanged, unique);
    }
}

void CanvasIdeaNode::stopFollowingOnItsOwn()
{
    CanvasItem::stopFollowingOnItsOwn();
    if (m_idea)
        disconnect(m_idea.data(), &IdeaNode::movedTo, this, &CanvasIdeaNode::handleXYChanged);
}

void CanvasIdeaNode::followNodeChange()
{
    CanvasItem::followNodeChange();
    IdeaNode *idea = m_idea.data();
    if (!idea)
        return;
    if (followsThroughCanvas() && canvasPosition() != m_followedPosition)
        handleXYChanged(nodeId(), currentLayer(), UIUtil::Vec2D());
    if (idea->shapeNodeId() != m_shapeNodeId) {
        m_shapeNodeId = idea->shapeNodeId();
        handleShapeIDChanged();
    }
    if (idea->wMatrix() != ShapeDrawData::matrix())
        handleWMatrixChanged(nodeId(), idea->wMatrix());
    // Automatic colours follow the idea's level and chapter, which its tree's changes move.
    updateColors();
    // A tapering link is as wide as its parent's level makes it: the links of an idea given
    // another level are drawn again (the one above it too, which may be turning round).
    const int level = idea->level(currentLayer());
    if (level != m_linkedLevel) {
        m_linkedLevel = level;
        for (CanvasLinkNode *link : qAsConst(m_linkEnds))
            link->handleEndResized(this);
    }
}

void CanvasIdeaNode::connectToNode()
{
    CanvasItem::connectToNode();
    if (!m_idea)
        return;
    const auto unique = Qt::UniqueConnection;
    IdeaNode *idea = m_idea.data();
    connect(idea, &IdeaNode::typeConverted, this, &CanvasIdeaNode::handleTypeConverted, unique);
    connect(idea, &IdeaNode::titleLocationChanged, this, &CanvasIdeaNode::handleTitleLocationChanged, unique);
    connect(idea, &IdeaNode::levelChanged, this, [this](const QUuid &, int layer, int value) {
        const int was = m_level;
        handleLayerValueChanged(layer, m_level, value);
        if (m_level != was)
            redrawDownLinks();
    });
    connect(idea, &IdeaNode::priorityChanged, this,
            [this](const QUuid &, int layer, int value) { handleLayerValueChanged(layer, m_priority, value); });
    connect(idea, &IdeaNode::isCentralChanged, this, [this](const QUuid &, int layer, bool central) {
        int value = m_isCentral;
        handleLayerValueChanged(layer, value, central);
        if (m_isCentral != bool(value)) {
            m_isCentral = value;
            redrawDownLinks();
        }
    });
    // Values only the labels show: stored and drawn at the next paint.
    const auto stored = [this](int &field, int value) {
        beginChange();
        field = value;
        endChange();
    };
    connect(idea, &IdeaNode::examPointsChanged, this,
            [this, stored](const QUuid &, int value) { stored(m_examPoints, value); });
    connect(idea, &IdeaNode::wordCountChanged, this,
            [this, stored](const QUuid &, int value) { stored(m_wordCount, value); });
    connect(idea, &IdeaNode::statusChanged, this,
            [this, stored](const QUuid &, int value) { stored(m_status, value); });
    connect(idea, &IdeaNode::subtreeWordCountChanged, this, [this, stored](const QUuid &, int layer, int value) {
        if (layer == currentLayer())
            stored(m_subtreeWordCount, value);
    });
    connect(idea, &IdeaNode::requiredWordCountChanged, this, [this, stored](const QUuid &, int layer, int value) {
        if (layer == currentLayer())
            stored(m_requiredWordCount, value);
    });
    connect(idea, &IdeaNode::orientationChanged, this, [this, stored](const QUuid &, int layer, int value) {
        if (layer == currentLayer())
            stored(m_orientation, value);
    });
    connect(idea, &IdeaNode::taskDoneChanged, this, [this](const QUuid &, bool done) {
        beginChange();
        m_taskDone = done;
        endChange();
    });
    connect(idea, &IdeaNode::showInTOCChanged, this, [this](const QUuid &, bool on) { m_showInTOC = on; });
    connect(idea, &IdeaNode::showTitleInTextViewChanged, this, [this](const QUuid &, int layer, bool on) {
        if (layer == currentLayer())
            m_showTitleInTextView = on;
    });
    connect(idea, &IdeaNode::imageChanged, this, [this](const QUuid &, const QImage &image) {
        beginChange();
        ShapeDrawData::setImage(image);
        endChange();
    });
    connect(idea, &IdeaNode::subtreeCollapsedChanged, this, [this](const QUuid &, int layer, bool) {
        if (layer == currentLayer())
            refresh();
    });
    connect(idea, &IdeaNode::headingIdChanged, this, [this](const QUuid &, int layer, const QString &) {
        if (layer != currentLayer())
            return;
        updateFillColor();
        updateTextColor();
        if (root() && root()->showNumberLabels())
            rebuildTitleText();
    });
    // A new rule of automatic colours comes through the canvas, or without one, from the style.
    Document::DocumentSettings *settings = canvas() ? nullptr : idea->documentSettings();
    if (Document::IdeaMapStyle *style = settings ? settings->ideaMapStyle() : nullptr) {
        connect(style, &Document::IdeaMapStyle::autoFillTextColorPaletteChanged, this, &CanvasIdeaNode::updateColors,
                unique);
        connect(style, &Document::IdeaMapStyle::autoFillTextColorAlgorithmChanged, this,
                &CanvasIdeaNode::updateColors, unique);
    }
}

void CanvasIdeaNode::updateColors()
{
    updateFillColor();
    updateTextColor();
}

QPointF CanvasIdeaNode::canvasPosition() const
{
    if (!m_idea)
        return QPointF();
    const UIUtil::Vec2D p = m_idea->position(currentLayer());
    return QPointF(p.x, p.y);
}

void CanvasIdeaNode::project(const QPointF &flat, QPointF &point, double &divisor) const
{
    double x = flat.x();
    double y = flat.y();
    divisor = 1.0;
    if (root())
        root()->project(flat.x(), flat.y(), 0, x, y, divisor);
    point = QPointF(x, y);
}

bool CanvasIdeaNode::isShown() const
{
    const int layer = currentLayer();
    return m_idea && !m_idea->isCollapsed(layer) && m_idea->isVisible(layer);
}

bool CanvasIdeaNode::isMoveAnimationRunning() const
{
    return m_moveAnimation && m_moveAnimation->state() == QAbstractAnimation::Running;
}

void CanvasIdeaNode::placeAt(const QPointF &flat, bool animate, bool turned)
{
    QPointF point;
    double d = 1.0;
    project(flat, point, d);
    // Most view-state changes leave an item where it was: it is only re-laid out when its
    // depth, and with it its drawn size, changed.
    const bool moves = point != pos() || isMoveAnimationRunning();
    if (d == m_placedDivisor && !moves)
        return;
    if (d == m_placedDivisor && !animate && !isMoveAnimationRunning() && (isSelected() || zValue() == -d)) {
        // Only moved, as every idea is at each turn of a projected view: the scene repaints
        // where it stood and where it stands, and tells the canvas of the move.
        standAt(point, turned);
        return;
    }
    beginChange();
    if (d != m_placedDivisor) {
        ShapeClient::setZoom(1.0 / d);
        m_placedDivisor = d;
    }
    if (!isSelected() && zValue() != -d)
        setZValue(-d);
    if (!moves) {
        endChange();
        return;
    }
    if (animate && pos() != QPointF(0, 0)) {
        if (!m_moveAnimation) {
            m_moveAnimation = new UIUtil::VariantAnimation(this);
            QEasingCurve bounce(QEasingCurve::OutBounce);
            bounce.setAmplitude(0.2);
            m_moveAnimation->setEasingCurve(bounce);
            m_moveAnimation->setDuration(MoveAnimationMilliseconds);
            connect(m_moveAnimation, &QVariantAnimation::valueChanged, this,
                    &CanvasIdeaNode::handleMoveAnimationValueChanged);
        }
        // A move that arrives mid-way goes on from where the item is now, without
        // restarting the clock.
        m_moveAnimation->setStartValue(pos());
        m_moveAnimation->setEndValue(point);
        if (m_moveAnimation->state() != QAbstractAnimation::Running)
            m_moveAnimation->start();
    } else {
        if (m_moveAnimation)
            m_moveAnimation->stop();
        standAt(point);
        if (animate)
            emitMovedTo();
    }
    endChange();
}

void CanvasIdeaNode::handleMoveAnimationValueChanged(const QVariant &value)
{
    if (!m_idea || m_localMoving || !isMoveAnimationRunning())
        return;
    standAt(value.toPointF());
    emitMovedTo();
}

void CanvasIdeaNode::emitMovedTo()
{
    const int layer = currentLayer();
    const bool shown = isShown();
    emit movedTo(nodeId(), layer, pos(), shown);
    // The canvas and the links ending here follow every item; told directly, they need no
    // connection per item.
    if (canvas())
        canvas()->handleCanvasIdeaNodeMovedTo(nodeId(), layer, pos(), shown);
    for (CanvasLinkNode *link : qAsConst(m_linkEnds))
        link->handleEndMoved(this);
}

void CanvasIdeaNode::emitLocalMovedTo()
{
    const int layer = currentLayer();
    const bool shown = isShown();
    emit localMovedTo(nodeId(), layer, pos(), shown);
    Canvas *scene = canvas();
    if (scene)
        scene->handleCanvasIdeaNodeLocalMovedTo(nodeId(), layer, pos(), shown);
    // Within a drag step a link between two moved ideas is worked out once, after both.
    for (CanvasLinkNode *link : qAsConst(m_linkEnds)) {
        if (scene && scene->isGatheringMoved())
            scene->noteLinkEndMoved(link, this);
        else
            link->handleEndMoved(this);
    }
}

void CanvasIdeaNode::emitSizeChanged()
{
    emit sizeChanged(nodeId(), currentLayer(), ShapeDrawData::size());
    for (CanvasLinkNode *link : qAsConst(m_linkEnds))
        link->handleEndResized(this);
}

void CanvasIdeaNode::addLinkEnd(CanvasLinkNode *link)
{
    // The link adds itself only to the ideas that newly end it, so it is never here twice.
    if (link)
        m_linkEnds.append(link);
}

void CanvasIdeaNode::removeLinkEnd(CanvasLinkNode *link)
{
    m_linkEnds.removeAll(link);
}

void CanvasIdeaNode::updatePosition()
{
    handleXYChanged(nodeId(), currentLayer(), UIUtil::Vec2D());
}

void CanvasIdeaNode::handleXYChanged(const QUuid &, int layer, const UIUtil::Vec2D &)
{
    if (layer != currentLayer())
        return;
    m_followedLayer = layer;
    m_followedPosition = canvasPosition();
    if (m_localMoving)
        return;
    const QPointF before = pos();
    placeAt(m_followedPosition, true);
    // A position that was already reached is told all the same: the canvas may be new to
    // it. The links ending here drew it already.
    if (pos() == before && !isMoveAnimationRunning()) {
        const bool shown = isShown();
        emit movedTo(nodeId(), layer, pos(), shown);
        if (canvas())
            canvas()->handleCanvasIdeaNodeMovedTo(nodeId(), layer, pos(), shown);
    }
}

void CanvasIdeaNode::setMatrix(const QMatrix &matrix)
{
    ShapeClient::setMatrix(matrix);
    // A fitted title changes the matrix: it is the idea's, so the change is undoable.
    if (m_idea && m_idea->wMatrix() != matrix)
        m_idea->setWMatrix(matrix);
}

void CanvasIdeaNode::handleWMatrixChanged(const QUuid &, const QMatrix &matrix)
{
    beginChange();
    ShapeClient::setMatrix(matrix);
    endChange();
    emitSizeChanged();
}

void CanvasIdeaNode::handleShapeIDChanged()
{
    if (!m_idea)
        return;
    beginChange();
    ShapeDrawData::clearData();
    setShapeTarget(m_idea->shape());
    endChange();
    emit shapeChanged();
    for (CanvasLinkNode *link : qAsConst(m_linkEnds))
        link->handleEndResized(this);
}

void CanvasIdeaNode::setShape(ShapeLib::Shape *shape)
{
    if (!m_idea || !shape)
        return;
    ensureConnected();
    beginChange();
    m_idea->setShape(shape, true);
    if (m_idea->shape() != ShapeClient::shape())
        setShapeTarget(m_idea->shape());
    ShapeClient::setTitleLocation(m_idea->titleLocation(), true);
    endChange();
}

void CanvasIdeaNode::fitText()
{
    ShapeClient::fitTitle();
}

void CanvasIdeaNode::enlarge()
{
    if (!m_idea)
        return;
    ensureConnected();
    if (ShapeClient::titleFits(1.0)) {
        QFont font = m_idea->font();
        font.setPointSizeF(font.pointSizeF() * kIdeaSizeStep);
        m_idea->setFont(font);
        fitText();
    } else {
        m_idea->scaleWMatrix(kIdeaSizeStep);
    }
    emitSizeChanged();
}

void CanvasIdeaNode::shrink()
{
    if (!m_idea)
        return;
    ensureConnected();
    QFont font = m_idea->font();
    const int floor = ShapeDrawData::basePointSize();
    if (font.pointSize() > floor) {
        font.setPointSizeF(std::max(double(floor), font.pointSize() / kIdeaSizeStep));
        m_idea->setFont(font);
        fitText();
    } else {
        m_idea->scaleWMatrix(1.0 / kIdeaSizeStep);
    }
    emitSizeChanged();
}

void CanvasIdeaNode::handleNodeStateChanged(int state)
{
    CanvasItem::handleNodeStateChanged(state);
    // A new idea is registered before it is placed and goes live quietly, and an undone
    // deletion brings one back: take everything it was given meanwhile.
    if (state != Document::Node::StateLive || !m_idea)
        return;
    beginChange();
    readIdeaState();
    ShapeClient::setTitle(m_idea->title(), false);
    ShapeClient::setMatrix(m_idea->wMatrix());
    if (m_idea->shape() != ShapeClient::shape())
        setShapeTarget(m_idea->shape());
    ShapeDrawData::setImage(m_idea->image());
    rebuildTitleText();
    updateFillColor();
    updateTextColor();
    endChange();
    updatePosition();
    emitSizeChanged();
}

void CanvasIdeaNode::handleIsSelectedChanged(const QUuid &id, bool selected)
{
    const bool wasSelected = isSelected();
    CanvasItem::handleIsSelectedChanged(id, selected);
    if (wasSelected == isSelected())
        return;
    if (isSelected()) {
        setZValue(DBL_MAX);
        return;
    }
    setZValue(-m_placedDivisor);
    if (!m_localMoving)
        return;
    setLocalMoving(false);
    const int layer = currentLayer();
    if (root() && root()->isAutoArrange() && m_idea) {
        if (IdeaNode *central = m_idea->centralIdea(layer))
            central->autoArrangeSubtree(layer, true, 0);
    }
    if (canvas())
        canvas()->adjustSceneRect();
}

bool CanvasIdeaNode::showsFolded(bool collapsed) const
{
    // A central idea stands for its whole map: collapsing never hides it.
    return collapsed && !(m_idea && m_idea->isCentral(currentLayer()));
}

void CanvasIdeaNode::handleLayerValueChanged(int layer, int &field, int value)
{
    if (layer != currentLayer() || field == value)
        return;
    field = value;
    if (root() && root()->showNumberLabels())
        rebuildTitleText();
    refresh();
    updateFillColor();
    updateTextColor();
}

void CanvasIdeaNode::redrawDownLinks()
{
    // A tree link's bend faces the way its branch grows, worked out from the idea's place in
    // its tree, and a tapering link is as wide as the levels it joins: once the step that
    // moved the idea in its tree is through, as mid-way the tree is half changed.
    if (m_downLinksPending)
        return;
    m_downLinksPending = true;
    QTimer::singleShot(0, this, [this] {
        m_downLinksPending = false;
        for (CanvasLinkNode *link : qAsConst(m_linkEnds)) {
            if (link->fromItem() == this)
                link->updateGeometry(true);
        }
    });
}

void CanvasIdeaNode::handleTypeConverted()
{
    // The open editor belongs to the old kind.
    if (DocUI::DocUISubWindowWidget *editor = floatingEditor()) {
        editor->close();
        editor->deleteLater();
    }
    if (m_idea)
        m_kind = m_idea->ideaType();
    refresh();
}

void CanvasIdeaNode::rebuildTitleText()
{
    if (!m_idea)
        return;
    QString text = m_idea->title();
    if (root() && root()->showNumberLabels() && !m_isCentral)
        text = QStringLiteral("%1 %2").arg(m_idea->headingTextLastLevel(currentLayer()), text);
    // The same title leaves the shape as it is: every item of a map hears a change of the
    // display options, and a geometry change of each would place them all again.
    if (ShapeDrawData::drawnTitle(text) == ShapeDrawData::text())
        return;
    beginChange();
    ShapeClient::setTitle(text, true);
    endChange();
}

void CanvasIdeaNode::handleTitleChanged(const QUuid &id, const QString &title)
{
    CanvasItem::handleTitleChanged(id, title);
    rebuildTitleText();
}

void CanvasIdeaNode::handleTitleLocationChanged(const QUuid &, int location)
{
    beginChange();
    ShapeClient::setTitleLocation(location, true);
    endChange();
    updateTextColor();
}

void CanvasIdeaNode::handleFontChanged(const QUuid &id, const QFont &font)
{
    CanvasItem::handleFontChanged(id, font);
    beginChange();
    ShapeClient::setItemFont(font, true);
    endChange();
}

QColor CanvasIdeaNode::fillColor() const
{
    return m_shownFillColor.isValid() ? m_shownFillColor : CanvasItem::fillColor();
}

void CanvasIdeaNode::updateFillColor()
{
    QColor colour = CanvasItem::fillColor();
    if (useAutomaticFillColor() && m_idea)
        colour = m_idea->effectiveFillColor(currentLayer());
    if (m_shownFillColor.isValid() && m_shownFillColor != colour) {
        if (!m_fillColorAnimation) {
            m_fillColorAnimation = new UIUtil::ColorAnimation(kIdeaColourMode, this);
            m_fillColorAnimation->setEasingCurve(QEasingCurve::InOutCubic);
            m_fillColorAnimation->setDuration(kIdeaFillAnimationMilliseconds);
            connect(m_fillColorAnimation, &QVariantAnimation::valueChanged, this,
                    &CanvasIdeaNode::handleFillColorAnimationChanged);
        }
        m_fillColorAnimation->stop();
        m_fillColorAnimation->setStartValue(m_shownFillColor);
        m_fillColorAnimation->setEndValue(colour);
        m_fillColorAnimation->start();
        return;
    }
    // The colour shown is recorded, so that the next change blends over from it.
    if (m_shownFillColor.isValid() || isConnectedToNode())
        m_shownFillColor = colour;
    showFillColor(colour);
}

void CanvasIdeaNode::handleFillColorAnimationChanged(const QVariant &value)
{
    beginChange();
    m_shownFillColor = value.value<QColor>();
    showFillColor(m_shownFillColor);
    endChange();
}

void CanvasIdeaNode::repaintLinks()
{
    for (CanvasLinkNode *link : qAsConst(m_linkEnds))
        link->handleEndShownChanged();
}

void CanvasIdeaNode::showFillColor(const QColor &colour)
{
    if (colour == ShapeDrawData::fillColor())
        return;
    ShapeClient::setFillColor(colour);
    // The links that take their colours from the idea's are painted again with it.
    for (CanvasLinkNode *link : qAsConst(m_linkEnds))
        link->handleEndRecoloured();
}

void CanvasIdeaNode::updateTextColor()
{
    QColor colour = CanvasItem::textColor();
    if (useAutomaticTextColor()) {
        const int location = ShapeDrawData::textFlags();
        if (location == 0 && m_idea)
            colour = m_idea->effectiveTextColor(currentLayer());
        else if (location == 1 || location == 2)
            colour = canvasSuggestedTextColor();
    }
    ShapeDrawData::setColor3(colour);
}

void CanvasIdeaNode::setCanvasSuggestedTextColor(const QColor &colour)
{
    CanvasItem::setCanvasSuggestedTextColor(colour);
    updateTextColor();
}

void CanvasIdeaNode::setCanvasBackgroundColor(const QColor &colour)
{
    m_canvasBackgroundColor = colour;
    repaintItem();
}

void CanvasIdeaNode::handleFillColorChanged(const QUuid &id, const QColor &colour)
{
    CanvasItem::handleFillColorChanged(id, colour);
    updateFillColor();
}

void CanvasIdeaNode::handleUseAutomaticFillColorChanged(const QUuid &id, bool on)
{
    CanvasItem::handleUseAutomaticFillColorChanged(id, on);
    updateFillColor();
    updateTextColor();
}

void CanvasIdeaNode::handleUseAutomaticTextColorChanged(const QUuid &id, bool on)
{
    CanvasItem::handleUseAutomaticTextColorChanged(id, on);
    updateFillColor();
    updateTextColor();
}

void CanvasIdeaNode::handleTextColorChanged(const QUuid &id, const QColor &colour)
{
    CanvasItem::handleTextColorChanged(id, colour);
    updateTextColor();
}

void CanvasIdeaNode::handleLineColorChanged(const QUuid &id, const QColor &colour)
{
    CanvasItem::handleLineColorChanged(id, colour);
    ShapeClient::setColor2(lineColor());
}

void CanvasIdeaNode::handleFillStyleChanged(const QUuid &id, int style)
{
    CanvasItem::handleFillStyleChanged(id, style);
    ShapeDrawData::setFillStyle(style);
}

void CanvasIdeaNode::setSelectedItemColor(const QColor &colour)
{
    beginChange();
    setSelectionColor(colour);
    endChange();
}

void CanvasIdeaNode::setSelectedItemLineWidth(int width)
{
    beginChange();
    setSelectionLineWidth(width);
    endChange();
}

void CanvasIdeaNode::setPresentationHighlightCurrentIdeaColor(const QColor &colour)
{
    beginChange();
    setHighlightColor(colour);
    endChange();
}

void CanvasIdeaNode::setPresentationHighlightCurrentIdeaLineWidth(int width)
{
    beginChange();
    setHighlightLineWidth(width);
    endChange();
}

QPolygonF CanvasIdeaNode::outlinePolygon() const
{
    return ShapeClient::outlinePolygon(pos());
}

bool CanvasIdeaNode::outlineIntersection(const QPointF &from, const QPointF &to, QPointF &out) const
{
    return ShapeClient::borderPoint(from, to, pos(), out);
}

void CanvasIdeaNode::stateChanged(int flags)
{
    CanvasItem::stateChanged(flags);
    if (flags & CanvasStateRoot::ItemScaleChanged && root()) {
        beginChange();
        ShapeDrawData::setScale(root()->itemScale());
        endChange();
    }
    if (flags & CanvasStateRoot::LayerChanged) {
        readIdeaState();
        // Levels, chapters and numbers are the layer's own: so are the colours they give.
        if (root() && root()->showNumberLabels())
            rebuildTitleText();
        updateFillColor();
        updateTextColor();
        if (m_idea)
            m_linkedLevel = m_idea->level(currentLayer());
        // The switch places the item on the new layer, as below.
        m_followedLayer = currentLayer();
        m_followedPosition = canvasPosition();
    }
    // Every change of the projection moves the item in the picture, at once. The canvas tells
    // an item it follows of every move of its idea, so the flat place it last heard is where
    // the idea stands: a turn need not read each idea again.
    if (projectionChanged(flags)) {
        const QPointF before = pos();
        const bool heard = followsThroughCanvas() && m_followedLayer == currentLayer();
        placeAt(heard ? m_followedPosition : canvasPosition(), false, true);
        // On another layer the idea stands elsewhere: its links, which may have heard of the
        // switch before it, follow it there.
        if ((flags & CanvasStateRoot::LayerChanged) && pos() != before) {
            for (CanvasLinkNode *link : qAsConst(m_linkEnds))
                link->handleEndMoved(this);
        }
    }
}

void CanvasIdeaNode::modeChanged()
{
    if (isConnectedToNode())
        refresh();
}

void CanvasIdeaNode::displayOptionsChanged(int flags)
{
    if (flags & CanvasStateRoot::NumberLabelsShown)
        rebuildTitleText();
    repaintItem();
}

void CanvasIdeaNode::setHovered(bool on)
{
    if (on == m_hovered)
        return;
    m_hovered = on;
    repaintItem();
}

// --- the in-place title editor and the idea's actions ---

CanvasTitleEdit *CanvasIdeaNode::titleEdit() const
{
    return m_titleEdit;
}

void CanvasIdeaNode::createTitleEdit()
{
    if (!m_idea || m_titleEdit)
        return;
    const OrvanBase::AppEnv *environment = OrvanBase::AppEnv::existingInstance();
    const bool iconInBackground = environment ? environment->ideaIconInBackground() : false;
    const double brightness = environment ? environment->ideaIconBrightness() : 0.0;
    m_titleEdit = new CanvasIdeaTitleEdit(this, iconInBackground, brightness);
    m_titleEdit->hide();
}

QFont CanvasIdeaNode::titleEditFont() const
{
    QFont f = CanvasItem::font();
    const double zoom = root() ? root()->zoom() : 1.0;
    if (zoom > 1 && f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * zoom);
    return f;
}

void CanvasIdeaNode::updateTitleEdit()
{
    CanvasItem::updateTitleEdit();
    if (!m_titleEdit)
        return;
    m_titleEdit->setFont(titleEditFont());
    Document::DocumentObj *doc = m_idea ? m_idea->document() : nullptr;
    Document::DocumentSettings *settings = doc ? doc->existingDocumentSettings() : nullptr;
    if (const Document::TextViewStyle *style = settings ? settings->textViewStyle() : nullptr)
        m_titleEdit->setColors(style->textViewBackgroundColor(), style->textViewSelectionBackgroundColor(),
                               style->textViewSelectionTextColor());
    else
        m_titleEdit->setBackgroundColor(fillColor());
    m_titleEdit->setTextColor(textColor());
    // The editor covers the item, centred on it.
    const QSizeF bounds = boundingRect().size();
    m_titleEdit->setMinimumSize(bounds);
    m_titleEdit->setMaximumSize(bounds);
    m_titleEdit->placeAround(rectForSize(bounds));
}

void CanvasIdeaNode::doAction()
{
    if (!m_idea)
        return;
    try {
        m_idea->doAction(currentLayer(), root() ? root()->viewId() : QUuid());
    } catch (const Util::Exception &error) {
        UIUtil::MsgBox::showWarning(nullptr, tr("Failed to perform action"),
                                    tr("Failed to perform action on %1.\n").arg(m_idea->title()) + error.message());
    }
}

void CanvasIdeaNode::editAction()
{
    if (!m_idea)
        return;
    try {
        m_idea->editAction(currentLayer(), root() ? root()->viewId() : QUuid());
    } catch (const Util::Exception &error) {
        UIUtil::MsgBox::showWarning(nullptr, tr("Failed to edit"),
                                    tr("Failed to edit %1.\n").arg(m_idea->title()) + error.message());
    }
}

void CanvasIdeaNode::closeAction()
{
    if (!m_idea)
        return;
    try {
        m_idea->closeAction(currentLayer(), root() ? root()->viewId() : QUuid());
    } catch (const Util::Exception &error) {
        UIUtil::MsgBox::showWarning(nullptr, tr("Failed to perform action"),
                                    tr("Failed to perform close action on %1.\n").arg(m_idea->title())
                                        + error.message(),
                                    {UIUtil::MsgBoxButton(QMessageBox::Ok)}, QMessageBox::Ok);
    }
}

} // namespace MMView
} // namespace Orvan
