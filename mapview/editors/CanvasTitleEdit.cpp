#include "mapview/editors/CanvasTitleEdit.h"

#include "framework/views/SpellTextEditIF.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/frame/MindmapView.h"
#include "widgets/controls/VariantAnimation.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneResizeEvent>
#include <QGraphicsSceneWheelEvent>
#include <QKeyEvent>
#include <QLineF>
#include <QMenu>
#include <QScreen>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvan {
namespace MMView {

CanvasTitleEdit::CanvasTitleEdit(CanvasStateRoot *state, QGraphicsItem *parentItem)
    : QGraphicsProxyWidget(parentItem)
    , CanvasState(state)
    , m_zoomAnimation(new UIUtil::VariantAnimation(this))
{
    m_zoomAnimation->setDuration(ZoomAnimationMilliseconds);
    connect(m_zoomAnimation, &QVariantAnimation::valueChanged, this, &CanvasTitleEdit::handleZoomAnimationChanged);
    // Above every sibling: the item's own labels and handles.
    setZValue(std::numeric_limits<double>::max());
}

CanvasTitleEdit::~CanvasTitleEdit()
{
    m_zoomAnimation->stop();
    if (scene())
        scene()->removeItem(this);
    // The text widget may still be handling the event that ends its editor.
    if (QWidget *embedded = widget()) {
        setWidget(nullptr);
        embedded->deleteLater();
    }
}

void CanvasTitleEdit::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (root() && root()->isOutputMode())
        return;
    QGraphicsProxyWidget::paint(painter, option, widget);
}

void CanvasTitleEdit::embed(QTextEdit *widget)
{
    setWidget(widget);
    setFocusPolicy(Qt::ClickFocus);
    setFlag(QGraphicsItem::ItemIsFocusable, true);
    connect(widget, &QTextEdit::textChanged, this, &CanvasTitleEdit::onTextChanged);
}

void CanvasTitleEdit::setZoom(double zoom)
{
    if (zoom >= 1.0 || zoom <= 0)
        return;
    m_zoomAnimation->stop();
    m_zoomAnimation->setStartValue(1.0 / m_appliedZoom);
    m_zoomAnimation->setEndValue(1.0 / zoom);
    m_zoomAnimation->start();
    m_appliedZoom = zoom;
}

void CanvasTitleEdit::handleZoomAnimationChanged(const QVariant &value)
{
    bool ok = false;
    const double factor = value.toDouble(&ok);
    if (ok)
        setScale(factor);
}

void CanvasTitleEdit::show()
{
    QGraphicsProxyWidget::show();
}

void CanvasTitleEdit::hide()
{
    QGraphicsProxyWidget::hide();
    // An editor opened again at full zoom shows at its own size, not at the size it was
    // enlarged to for a zoomed-out map.
    m_zoomAnimation->stop();
    m_appliedZoom = 1.0;
    setScale(1.0);
}

void CanvasTitleEdit::setMinimumSize(const QSizeF &size)
{
    if (QTextEdit *edit = textWidget())
        edit->setMinimumSize(size.toSize().boundedTo(sizeBound(this)));
}

void CanvasTitleEdit::setMaximumSize(const QSizeF &size)
{
    if (QTextEdit *edit = textWidget())
        edit->setMaximumSize(size.toSize().boundedTo(sizeBound(this)));
}

void CanvasTitleEdit::setMinimumWidth(int width)
{
    if (QTextEdit *edit = textWidget())
        edit->setMinimumWidth(std::min(width, sizeBound(this).width()));
}

void CanvasTitleEdit::setMaximumWidth(int width)
{
    if (QTextEdit *edit = textWidget())
        edit->setMaximumWidth(std::min(width, sizeBound(this).width()));
}

void CanvasTitleEdit::setGeometry(const QRectF &rect)
{
    QGraphicsProxyWidget::setGeometry(rect);
    setTransformOriginPoint(QGraphicsProxyWidget::boundingRect().center());
}

void CanvasTitleEdit::placeAround(const QRectF &rect)
{
    m_centre = rect.center();
    m_placed = true;
    // Over an item larger than the view, the editor takes the size it can and keeps the centre.
    QRectF placed(QPointF(), rect.size().boundedTo(sizeBound(this)));
    placed.moveCenter(m_centre);
    setGeometry(placed);
}

void CanvasTitleEdit::handleTitleEditSizeChangeRequest(const QSize &size)
{
    const QPointF centre = m_placed ? m_centre : geometry().center();
    setGeometry(QRectF(int(centre.x()) - size.width() / 2, int(centre.y()) - size.height() / 2, size.width(),
                       size.height()));
    resize(size);
}

void CanvasTitleEdit::resizeEvent(QGraphicsSceneResizeEvent *event)
{
    QGraphicsProxyWidget::resizeEvent(event);
    const QSizeF before = event->oldSize();
    const QSizeF now = event->newSize();
    if (!m_placed || !before.isValid() || (now.width() <= before.width() && now.height() <= before.height()))
        return;
    // The text widget grew with its text: once the growth has settled, the editor is placed
    // around its centre again, so that it grows evenly on every side.
    QMetaObject::invokeMethod(this, [this]() {
        const QSizeF size = QGraphicsProxyWidget::size();
        if (QLineF(geometry().center(), m_centre).length() >= 1)
            handleTitleEditSizeChangeRequest(size.toSize());
        // The title being typed stays in sight as its editor grows.
        if (hasFocus())
            ensureVisible(QRectF(), ViewMargin, ViewMargin);
    }, Qt::QueuedConnection);
}

void CanvasTitleEdit::setReadOnly(bool readOnly)
{
    if (QTextEdit *edit = textWidget())
        edit->setReadOnly(readOnly);
}

QSize CanvasTitleEdit::sizeBound(const QGraphicsItem *item)
{
    // So small a view is no measure of an editor that must still be usable.
    const QSize least(200, 100);
    QSize shown;
    if (const QGraphicsScene *scene = item ? item->scene() : nullptr) {
        for (const QGraphicsView *view : scene->views()) {
            const QTransform zoom = view->transform();
            const double enlarged = std::max(1.0, std::hypot(zoom.m11(), zoom.m12()));
            const QSize inside = view->viewport()->size() - QSize(2 * ViewMargin, 2 * ViewMargin);
            shown = shown.expandedTo((QSizeF(inside) / enlarged).toSize());
        }
    }
    if (shown.isEmpty()) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        shown = screen ? screen->availableSize() : QSize(1920, 1080);
    }
    return shown.expandedTo(least);
}

QSize CanvasTitleEdit::grownToText(const QTextEdit *widget, double ratio, const QSize &bound)
{
    const QSizeF doc = widget->document()->size();
    const QSize port = widget->viewport()->size();
    const bool wider = doc.width() > port.width();
    if (!wider && doc.height() <= port.height())
        return QSize();
    QSizeF grown;
    if (wider)
        grown = QSizeF(doc.width(), ratio > 0 ? doc.width() / ratio : doc.height());
    else
        grown = QSizeF(ratio > 0 ? doc.height() * ratio : doc.width(), doc.height());
    // The frame lies around the viewport.
    const QSize frame = widget->size() - port;
    const QSize target = (grown.toSize() + frame).expandedTo(widget->size()).boundedTo(bound);
    return target == widget->size() ? QSize() : target;
}

void CanvasTitleEdit::scrollAtBound(QTextEdit *widget, const QSize &bound)
{
    const bool scrolls = widget->height() >= bound.height()
        && widget->document()->size().height() > widget->viewport()->height();
    widget->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

QSize CanvasTitleEdit::keptInRatio(const QSize &before, const QSize &now, double ratio)
{
    if (now.width() > before.width())
        return QSize(now.width(), ratio > 0 ? int(now.width() / ratio) : now.height());
    return QSize(ratio > 0 ? int(now.height() * ratio) : now.width(), now.height());
}

QRectF CanvasTitleEdit::boundingRect() const
{
    return QGraphicsProxyWidget::boundingRect().adjusted(-10, -10, 10, 10);
}

void CanvasTitleEdit::setTitleEditFocus()
{
    QTextEdit *edit = textWidget();
    if (!edit || !isVisible())
        return;
    edit->moveCursor(QTextCursor::End);
    setFocus(Qt::OtherFocusReason);
    edit->setFocus(Qt::OtherFocusReason);
    // The title is typed next: it must be in sight, wherever the idea was placed. By now
    // the canvas has grown around a new idea, so the view can scroll to it.
    ensureVisible(QRectF(), ViewMargin, ViewMargin);
}

void CanvasTitleEdit::onTextChanged()
{
    emit textChanged(text());
}

bool CanvasTitleEdit::isEnterKey(const QKeyEvent *event) const
{
    return event && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
}

void CanvasTitleEdit::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    // The view scrolls or zooms.
    event->ignore();
}

bool CanvasTitleEdit::onMisspelledWord() const
{
    const QTextEdit *text = textWidget();
    SpellCheckerLib::SpellTextEditIF *spelling = text ? SpellCheckerLib::SpellTextEditIF::adapterOf(text) : nullptr;
    const QString selected = text ? text->textCursor().selectedText() : QString();
    return spelling && !selected.isEmpty() && spelling->isMisspelled(selected);
}

void CanvasTitleEdit::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    QMenu *menu = createContextMenu(event->pos().toPoint());
    if (!menu) {
        event->ignore();
        return;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // On the map, the editor's own entries are followed by those of the selected items. On a
    // misspelled word, whose corrections lead the menu, the items' entries wait in a sub-menu
    // named after what the title belongs to: the menu stays short enough for the screen.
    if (auto *canvas = qobject_cast<Canvas *>(scene())) {
        if (auto *view = dynamic_cast<MindmapView *>(canvas->parent())) {
            if (onMisspelledWord()) {
                const bool ofIdea = parentItem() && parentItem()->type() == CanvasIdeaNode::Type;
                auto *items = new QMenu(ofIdea ? tr("&Idea") : tr("&Link"), menu);
                view->fillSelectionMenu(items, nullptr, true, true, true);
                if (!items->isEmpty()) {
                    menu->addSeparator();
                    menu->addMenu(items);
                }
            } else {
                view->fillSelectionMenu(menu, nullptr, true, true, true);
            }
        }
    }
    menu->popup(event->screenPos());
    event->accept();
}

} // namespace MMView
} // namespace Orvan
