/*
 * Shows a group of pictures as a grid whose items can be pressed with the mouse or reached by
 * keyboard. Changes that alter what is drawn end in the group's changed() signal, which each
 * attached gallery answers in groupChanged() by dropping stale indexes and running
 * updateControls(). That method places the buttons or the scroll bar and clamps the first row;
 * painting, hit testing and scrolling then share that row through itemsRect(), columns() and
 * itemRect(). Having a pop-up menu or not decides between the form with buttons and the list with
 * a scroll bar. Mouse and keyboard choices both pass through pressItem().
 */
#include "platform/ribbon/RibbonGallery.h"

#include "platform/ribbon/RibbonButton.h"
#include "platform/ribbon/RibbonStyle.h"

#include <QAction>
#include <QBitmap>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace Orvan {
namespace RibbonKit {

namespace {

// widthForColumns(), itemsRect() and updateControls() all use this width; items and buttons stay
// clear of each other only while they agree.
constexpr int kGalleryButtonWidth = 15;

// The gallery's scroll and pop-up buttons, drawn as chevrons.
class RibbonGalleryButton : public RibbonGlyphButton
{
public:
    enum Kind { Up, Down, More };

    RibbonGalleryButton(Kind kind, QWidget *parent)
        : RibbonGlyphButton(parent)
        , m_kind(kind)
    {
    }

protected:
    // The chevron is 6 wide and 3 high around the centre. More adds a bar 3 above it and moves
    // both down by 1.5 to keep the whole centred: with the centre at y 10, the bar lies at 7 and
    // the chevron runs from 10 to 13.
    void paintGlyph(QPainter *painter, const QRectF &rect, const QColor &color) override
    {
        const QPointF center = rect.center();
        QPen pen(color, 1.2);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter->setPen(pen);
        const qreal half = 3.0;
        QPainterPath path;
        if (m_kind == Up) {
            path.moveTo(center.x() - half, center.y() + half / 2);
            path.lineTo(center.x(), center.y() - half / 2);
            path.lineTo(center.x() + half, center.y() + half / 2);
        } else {
            const qreal y = m_kind == More ? center.y() + 1.5 : center.y();
            path.moveTo(center.x() - half, y - half / 2);
            path.lineTo(center.x(), y + half / 2);
            path.lineTo(center.x() + half, y - half / 2);
            if (m_kind == More) {
                path.moveTo(center.x() - half, y - half / 2 - 3);
                path.lineTo(center.x() + half, y - half / 2 - 3);
            }
        }
        painter->drawPath(path);
    }

private:
    Kind m_kind;
};

} // namespace

// --- RibbonGalleryItem ------------------------------------------------------------------------

RibbonGalleryItem::RibbonGalleryItem(RibbonGalleryGroup *group)
    : m_group(group)
{
}

// Items are not QObjects, so they announce a change through their group, which reaches every
// gallery showing it.
void RibbonGalleryItem::changed()
{
    emit m_group->changed();
}

void RibbonGalleryItem::setCaption(const QString &caption)
{
    m_caption = caption;
    changed();
}

void RibbonGalleryItem::setIcon(const QIcon &icon)
{
    m_icon = icon;
    changed();
}

QString RibbonGalleryItem::toolTip() const
{
    return m_toolTip.isEmpty() ? RibbonStyle::displayText(m_caption) : m_toolTip;
}

// No changed() here: a gallery asks for the tool tip only when it is about to show one, so nothing
// needs repainting.
void RibbonGalleryItem::setToolTip(const QString &toolTip)
{
    m_toolTip = toolTip;
}

void RibbonGalleryItem::setData(int role, const QVariant &value)
{
    m_data.insert(role, value);
}

// Searched for on each call, since positions shift when earlier items are removed.
int RibbonGalleryItem::index() const
{
    return m_group->indexOf(this);
}

// --- RibbonGalleryGroup -----------------------------------------------------------------------

RibbonGalleryGroup::RibbonGalleryGroup(QObject *parent)
    : QObject(parent)
{
}

RibbonGalleryGroup::~RibbonGalleryGroup() = default;

void RibbonGalleryGroup::setSize(const QSize &size)
{
    if (m_size == size)
        return;
    m_size = size;
    emit changed();
}

RibbonGalleryItem *RibbonGalleryGroup::addItem(const QString &caption, const QPixmap &pixmap,
                                               const QColor &transparentColor)
{
    QPixmap shown = pixmap;
    // setMask() works on the local copy, so the caller's pixmap keeps its pixels. An invalid
    // colour, the default, skips the step.
    if (transparentColor.isValid() && !shown.isNull())
        shown.setMask(shown.createMaskFromColor(transparentColor, Qt::MaskInColor));
    // The constructor is private and open to this class as a friend, which std::make_unique is
    // not, hence the plain new. The vector holds pointers, so an item's address stays valid while
    // the vector grows.
    m_items.emplace_back(new RibbonGalleryItem(this));
    RibbonGalleryItem *item = m_items.back().get();
    // The members are set directly, since the setters would each emit changed(); this way the
    // galleries update once, with the item complete.
    item->m_caption = caption;
    item->m_icon = QIcon(shown);
    emit changed();
    return item;
}

RibbonGalleryItem *RibbonGalleryGroup::item(int index) const
{
    return index >= 0 && index < itemCount() ? m_items[size_t(index)].get() : nullptr;
}

int RibbonGalleryGroup::indexOf(const RibbonGalleryItem *item) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].get() == item)
            return int(i);
    }
    return -1;
}

void RibbonGalleryGroup::removeItem(int index)
{
    if (index < 0 || index >= itemCount())
        return;
    // This destroys the item, so pointers to it must not be used afterwards. The signal follows
    // the erase so that galleries check their indexes against the new count.
    m_items.erase(m_items.begin() + index);
    emit changed();
}

void RibbonGalleryGroup::clear()
{
    if (m_items.empty())
        return;
    m_items.clear();
    emit changed();
}

// --- RibbonGallery ----------------------------------------------------------------------------

RibbonGallery::RibbonGallery(QWidget *parent)
    : QWidget(parent)
    , m_popupAction(new QAction(this))
    , m_upButton(new RibbonGalleryButton(RibbonGalleryButton::Up, this))
    , m_downButton(new RibbonGalleryButton(RibbonGalleryButton::Down, this))
    , m_moreButton(new RibbonGalleryButton(RibbonGalleryButton::More, this))
    , m_scrollBar(new QScrollBar(Qt::Vertical, this))
{
    // Queued connections look argument types up at run time and need the pointer type registered.
    qRegisterMetaType<RibbonGalleryItem *>();
    // Without tracking, move events come only while a button is held, and the hover highlight
    // would not follow the pointer.
    setMouseTracking(true);
    // Tab gives the gallery the focus but a click does not, so pressing an item leaves the
    // keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    // A click on the button triggers its default action, so the button and callers holding the
    // action share one way to showPopup().
    m_moreButton->setDefaultAction(m_popupAction);
    connect(m_popupAction, &QAction::triggered, this, &RibbonGallery::showPopup);
    connect(m_upButton, &QToolButton::clicked, this, [this]() { scrollToRow(m_firstRow - 1); });
    connect(m_downButton, &QToolButton::clicked, this, [this]() { scrollToRow(m_firstRow + 1); });
    // The bar reports its moves here, and updateControls() writes the value back with signals
    // blocked, so the two do not call each other in turn.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &RibbonGallery::scrollToRow);
    // Hidden explicitly, or the children would appear along with the gallery; updateControls()
    // shows those that the current form needs.
    m_upButton->hide();
    m_downButton->hide();
    m_moreButton->hide();
    m_scrollBar->hide();
}

RibbonGallery::~RibbonGallery() = default;

void RibbonGallery::setGalleryGroup(RibbonGalleryGroup *group)
{
    if (m_group == group)
        return;
    // Cuts only the connections to this gallery; others showing the old group keep theirs.
    if (m_group)
        disconnect(m_group, nullptr, this, nullptr);
    m_group = group;
    if (group)
        connect(group, &RibbonGalleryGroup::changed, this, &RibbonGallery::groupChanged);
    groupChanged();
}

// Runs for a null group too, where the count of 0 resets the indexes to -1. With 5 items left, an
// index of 5 is dropped and 4 is kept.
void RibbonGallery::groupChanged()
{
    const int count = m_group ? m_group->itemCount() : 0;
    if (m_current >= count)
        m_current = -1;
    if (m_focusItem >= count)
        m_focusItem = -1;
    m_hover = -1;
    updateControls();
    updateGeometry();
    update();
}

void RibbonGallery::setBorderVisible(bool visible)
{
    m_borderVisible = visible;
    updateControls();
    update();
}

void RibbonGallery::setTransparent(bool transparent)
{
    m_transparent = transparent;
    update();
}

// Selects without emitting itemPressed() and without scrolling. An index outside the group clears
// the selection.
void RibbonGallery::setCurrentIndex(int index)
{
    const int count = m_group ? m_group->itemCount() : 0;
    m_current = index >= 0 && index < count ? index : -1;
    update();
}

RibbonGalleryItem *RibbonGallery::currentItem() const
{
    return m_group ? m_group->item(m_current) : nullptr;
}

void RibbonGallery::setColumnCount(int columns)
{
    if (m_columnCount == columns)
        return;
    m_columnCount = std::max(0, columns);
    updateControls();
    updateGeometry();
    update();
}

// The gallery keeps a guarded pointer and does not own the menu. Null brings back the scroll bar
// form; updateGeometry() is needed because the size hints differ between the two.
QAction *RibbonGallery::setPopupMenu(QMenu *menu)
{
    m_popupMenu = menu;
    updateControls();
    updateGeometry();
    return m_popupAction;
}

QMenu *RibbonGallery::popupMenu() const
{
    return m_popupMenu;
}

bool RibbonGallery::inRibbon() const
{
    return !m_popupMenu.isNull();
}

void RibbonGallery::showPopup()
{
    if (!m_popupMenu)
        return;
    // The pop-up opens over the gallery, at least as wide, as the gallery grown downwards.
    m_popupMenu->setMinimumWidth(width());
    m_popupMenu->popup(mapToGlobal(QPoint(0, 0)));
}

// For 4 columns of items 50 wide, with border and pop-up menu: 4 * 50 + 2 * 2 + 15 = 219.
// itemsRect() takes the frame and the button strip away again, which leaves room for exactly 4.
int RibbonGallery::widthForColumns(int columns) const
{
    const int itemWidth = m_group ? m_group->size().width() : 0;
    const int frame = m_borderVisible ? 2 : 0;
    const int side = inRibbon() ? kGalleryButtonWidth : 0;
    return std::max(1, columns) * itemWidth + 2 * frame + side;
}

// isHidden() gives the scroll bar's own setting, which holds even while the gallery is not on
// screen; isVisible() would be false then.
QRect RibbonGallery::itemsRect() const
{
    const int frame = m_borderVisible ? 2 : 0;
    QRect r = rect().adjusted(frame, frame, -frame, -frame);
    if (inRibbon())
        r.setRight(r.right() - kGalleryButtonWidth);
    else if (!m_scrollBar->isHidden())
        r.setRight(r.right() - m_scrollBar->sizeHint().width());
    return r;
}

int RibbonGallery::columns() const
{
    const int itemWidth = m_group ? m_group->size().width() : 0;
    if (itemWidth <= 0)
        return 1;
    // At least one column even when the gallery is narrower than an item, so callers can divide by
    // the result. A width of 230 fits 4 items of 50: a set count of 6 is cut to 4, one of 3 stays
    // 3.
    const int fit = std::max(1, itemsRect().width() / itemWidth);
    return m_columnCount > 0 ? std::min(m_columnCount, fit) : fit;
}

int RibbonGallery::rowCount() const
{
    const int count = m_group ? m_group->itemCount() : 0;
    const int cols = columns();
    // Rounds up: 9 items in 4 columns give (9 + 3) / 4 = 3 rows, and no items give 0.
    return (count + cols - 1) / cols;
}

int RibbonGallery::visibleRows() const
{
    const int itemHeight = m_group ? m_group->size().height() : 0;
    if (itemHeight <= 0)
        return 1;
    return std::max(1, itemsRect().height() / itemHeight);
}

// Stops where the last row is in view: 5 rows with 3 visible let the first row go up to 2.
int RibbonGallery::maxFirstRow() const
{
    return std::max(0, rowCount() - visibleRows());
}

// Clamping turns a step past either end into no change, so the buttons, the wheel and the bar need
// no checks of their own.
void RibbonGallery::scrollToRow(int row)
{
    const int clamped = std::clamp(row, 0, maxFirstRow());
    if (clamped == m_firstRow)
        return;
    m_firstRow = clamped;
    updateControls();
    update();
}

// Positions count from the first visible row, so rows scrolled away lie outside the items' area.
// With 4 columns and first row 1, item 9 lands in row 9 / 4 - 1 = 1, column 1.
QRect RibbonGallery::itemRect(int index) const
{
    if (!m_group || index < 0 || index >= m_group->itemCount())
        return QRect();
    const QSize size = m_group->size();
    const QRect area = itemsRect();
    const int cols = columns();
    const int rows = std::min(visibleRows(), std::max(1, rowCount()));
    // In the ribbon the one row sits in the middle of the gallery's height.
    const int top = inRibbon() ? area.top() + (area.height() - rows * size.height()) / 2 : area.top();
    const int row = index / cols - m_firstRow;
    const int column = index % cols;
    return QRect(area.left() + column * size.width(), top + row * size.height(), size.width(),
                 size.height());
}

int RibbonGallery::indexAt(const QPoint &point) const
{
    if (!m_group || !itemsRect().contains(point))
        return -1;
    const int first = m_firstRow * columns();
    const int last = std::min(m_group->itemCount(), first + visibleRows() * columns());
    for (int i = first; i < last; ++i) {
        if (itemRect(i).contains(point))
            return i;
    }
    return -1;
}

// Must run after a change of size, item count, columns or form. The scroll bar is shown or hidden
// before the first row is clamped, because itemsRect(), and through it columns() and
// maxFirstRow(), depend on whether the bar is there.
void RibbonGallery::updateControls()
{
    const bool ribbon = inRibbon();
    m_upButton->setVisible(ribbon);
    m_downButton->setVisible(ribbon);
    m_moreButton->setVisible(ribbon);
    const int frame = m_borderVisible ? 1 : 0;
    if (ribbon) {
        m_scrollBar->hide();
        const int x = width() - frame - kGalleryButtonWidth;
        const int height = this->height() - 2 * frame;
        const int third = height / 3;
        m_upButton->setGeometry(x, frame, kGalleryButtonWidth, third);
        m_downButton->setGeometry(x, frame + third, kGalleryButtonWidth, third);
        // The last button takes what the division leaves over: a height of 58 gives 19, 19 and 20.
        m_moreButton->setGeometry(x, frame + 2 * third, kGalleryButtonWidth, height - 2 * third);
    } else {
        const int barWidth = m_scrollBar->sizeHint().width();
        m_scrollBar->setGeometry(width() - frame - barWidth, frame, barWidth, height() - 2 * frame);
        const int itemHeight = m_group ? m_group->size().height() : 0;
        const int rowsShown = itemHeight > 0 ? std::max(1, (height() - 2 * frame) / itemHeight) : 1;
        const int totalRows = rowCount();
        m_scrollBar->setVisible(totalRows > rowsShown);
    }
    // Fewer rows or a taller gallery can leave the first row too far down: with a limit of 2, a
    // first row of 5 becomes 2.
    m_firstRow = std::clamp(m_firstRow, 0, maxFirstRow());
    m_upButton->setEnabled(m_firstRow > 0);
    m_downButton->setEnabled(m_firstRow < maxFirstRow());
    if (!ribbon) {
        // Otherwise setRange() and setValue() could emit valueChanged() and call scrollToRow() in
        // the middle of this update.
        const QSignalBlocker blocker(m_scrollBar);
        m_scrollBar->setRange(0, maxFirstRow());
        m_scrollBar->setPageStep(visibleRows());
        m_scrollBar->setValue(m_firstRow);
    }
}

QSize RibbonGallery::sizeHint() const
{
    const QSize item = m_group ? m_group->size() : QSize();
    const int frame = m_borderVisible ? 2 : 0;
    if (inRibbon()) {
        const int columns = m_columnCount > 0 ? m_columnCount : 4;
        return QSize(widthForColumns(columns), item.height() + 2 * frame + 2);
    }
    const int columns = m_columnCount > 0 ? m_columnCount : 4;
    const int count = m_group ? m_group->itemCount() : 0;
    // 9 items in 4 columns ask for 3 rows; beyond 4 rows the hint stops growing and the rest is
    // reached by scrolling.
    const int rows = std::clamp((count + columns - 1) / columns, 1, 4);
    return QSize(columns * item.width() + 2 * frame, rows * item.height() + 2 * frame);
}

QSize RibbonGallery::minimumSizeHint() const
{
    const QSize item = m_group ? m_group->size() : QSize();
    const int frame = m_borderVisible ? 2 : 0;
    return QSize(widthForColumns(1), item.height() + 2 * frame);
}

void RibbonGallery::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateControls();
}

void RibbonGallery::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const RibbonColors colors = RibbonStyle::colors(palette());
    if (!m_transparent || m_borderVisible) {
        painter.setPen(m_borderVisible ? QPen(colors.border, 1) : QPen(Qt::NoPen));
        painter.setBrush(m_transparent ? QBrush(Qt::NoBrush) : QBrush(palette().color(QPalette::Base)));
        // Half a pixel inwards puts the 1-pixel line on pixel centres, where antialiasing does not
        // blur it.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
    if (!m_group)
        return;
    // Keeps the extra, cut-off row from painting over the border.
    painter.setClipRect(itemsRect());
    const int first = m_firstRow * columns();
    // The pop-up list shows the next row cut off, as a hint that it scrolls; the ribbon's one
    // row stands alone.
    const int rowsPainted = inRibbon() ? visibleRows() : visibleRows() + 1;
    const int last = std::min(m_group->itemCount(), first + rowsPainted * columns());
    for (int i = first; i < last; ++i) {
        const QRect cell = itemRect(i);
        RibbonGalleryItem *item = m_group->item(i);
        const QRectF frame = QRectF(cell).adjusted(1, 1, -1, -1);
        RibbonStyle::paintButtonFrame(&painter, frame, colors, i == m_hover, false, i == m_current);
        const QSize iconArea = cell.size() - QSize(6, 6);
        const QPixmap pixmap = item->icon().pixmap(iconArea,
                                                   isEnabled() ? QIcon::Normal : QIcon::Disabled);
        if (!pixmap.isNull()) {
            // The pixmap's size is in device pixels, and dividing by its ratio gives logical ones.
            // A 32 x 32 pixmap at ratio 2 counts as 16 x 16 and is then fitted into an area of 40
            // x 30 as 30 x 30.
            QSizeF logical = QSizeF(pixmap.size()) / pixmap.devicePixelRatioF();
            logical.scale(QSizeF(iconArea), Qt::KeepAspectRatio);
            // QRect::center() names a whole pixel, and 0.5 more is the middle of that pixel: for a
            // cell 47 wide starting at 0, 23 becomes 23.5.
            const QRectF target(cell.center().x() + 0.5 - logical.width() / 2.0,
                                cell.center().y() + 0.5 - logical.height() / 2.0, logical.width(),
                                logical.height());
            painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
        }
        if (i == m_focusItem && hasFocus())
            RibbonStyle::paintFocus(&painter, this, cell, colors);
    }
}

// The selection is set before the signal, so a receiver asking for currentItem() gets the new
// choice. An index without an item does nothing.
void RibbonGallery::pressItem(int index)
{
    RibbonGalleryItem *item = m_group ? m_group->item(index) : nullptr;
    if (!item)
        return;
    m_current = index;
    update();
    emit itemPressed(item);
    // A choice made in a pop-up ends the pop-up, as in any menu.
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        if (auto *menu = qobject_cast<QMenu *>(up)) {
            menu->close();
            break;
        }
    }
}

void RibbonGallery::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int index = indexAt(event->pos());
    if (index >= 0) {
        m_focusItem = index;
        pressItem(index);
    }
}

void RibbonGallery::mouseMoveEvent(QMouseEvent *event)
{
    const int index = indexAt(event->pos());
    if (index != m_hover) {
        m_hover = index;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void RibbonGallery::leaveEvent(QEvent *event)
{
    m_hover = -1;
    update();
    QWidget::leaveEvent(event);
}

void RibbonGallery::wheelEvent(QWheelEvent *event)
{
    // One wheel notch is 120, positive when turned away from the user, which moves back up the
    // rows: 240 gives 2 steps, so first row 3 becomes 1.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        scrollToRow(m_firstRow - steps);
    // Accepted even at the first or last row, so that a scrolling parent does not take over there.
    event->accept();
}

// Scrolls no further than needed: with rows 1 to 3 shown, row 5 makes 3 the first row, and row 0
// makes it 0.
void RibbonGallery::ensureVisible(int index)
{
    const int row = index / columns();
    if (row < m_firstRow)
        scrollToRow(row);
    else if (row >= m_firstRow + visibleRows())
        scrollToRow(row - visibleRows() + 1);
}

void RibbonGallery::keyPressEvent(QKeyEvent *event)
{
    const int count = m_group ? m_group->itemCount() : 0;
    if (count == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Until an item has been focused, the keys start from the selected item, or from the first
    // when none is selected.
    int focus = m_focusItem < 0 ? std::max(0, m_current) : m_focusItem;
    switch (event->key()) {
    case Qt::Key_Left:
        focus = std::max(0, focus - 1);
        break;
    case Qt::Key_Right:
        focus = std::min(count - 1, focus + 1);
        break;
    case Qt::Key_Up:
        // Up and Down skip a step that would leave the items: with 9 items in 4 columns, Up from 2
        // stays, and so does Down from 5, as 5 + 4 = 9 is past the last. Left and Right run on
        // across row ends.
        focus = focus - columns() >= 0 ? focus - columns() : focus;
        break;
    case Qt::Key_Down:
        focus = focus + columns() < count ? focus + columns() : focus;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        pressItem(focus);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    m_focusItem = focus;
    ensureVisible(focus);
    update();
}

bool RibbonGallery::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = indexAt(help->pos());
        if (index >= 0) {
            // The cell's rectangle makes the tip vanish once the pointer leaves the item, so that
            // the next item can show its own.
            QToolTip::showText(help->globalPos(), m_group->item(index)->toolTip(), this, itemRect(index));
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        // Handled in both cases, so QWidget does not show a tool tip of the gallery itself.
        return true;
    }
    return QWidget::event(event);
}

} // namespace RibbonKit
} // namespace Orvan
