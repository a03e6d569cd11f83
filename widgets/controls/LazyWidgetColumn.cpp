/*
 * Keeps a long column cheap by giving widgets only to rows near the viewport, while m_heights
 * holds a measured or estimated height for every row. New rows, adopted widgets, scrolling,
 * resizing and layout requests all lead to fillViewport. A pass there measures the made rows,
 * makes missing ones, offers far ones back, then sets the column's height, places the widgets and
 * corrects the scroll position, in that order. m_widgets has a slot for each row and m_madeRows
 * lists the filled ones, so the two must change together.
 */
#include "widgets/controls/LazyWidgetColumn.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace Orvan {
namespace UIUtil {

namespace {

// Rows are made this far (in viewport heights) beyond each edge of the view, so that a
// scroll step shows made rows, and handed back beyond three times that.
const double MakeMargin = 0.5;
// Must stay larger than MakeMargin: the gap keeps a small scroll back and forth from releasing and
// remaking the same row.
const double KeepMargin = 1.5;
// Making rows corrects estimates, which moves the rows in view: a few rounds settle it.
const int FillRounds = 6;

} // namespace

LazyWidgetColumn::LazyWidgetColumn(QWidget *parent)
    : QWidget(parent)
{
}

QAbstractScrollArea *LazyWidgetColumn::scrollArea() const
{
    // A scroll area's widget is a child of its viewport, so the area is the grandparent. The last
    // check rejects a column placed elsewhere inside the area.
    QWidget *viewport = parentWidget();
    auto *area = viewport ? qobject_cast<QAbstractScrollArea *>(viewport->parentWidget()) : nullptr;
    return area && area->viewport() == viewport ? area : nullptr;
}

QPair<int, int> LazyWidgetColumn::viewRange() const
{
    // Scrolling moves the column up, so y() is negative: at y() -300 in a viewport 600 high, rows
    // from 300 to 900 are in view.
    if (QAbstractScrollArea *area = scrollArea())
        return {-y(), -y() + area->viewport()->height()};
    return {0, m_heights.total()};
}

void LazyWidgetColumn::setRows(const QVector<QUuid> &keys)
{
    // Saved by key before m_keys is replaced, because the row numbers in m_madeRows only fit the
    // old keys.
    QHash<QUuid, QPointer<QWidget>> widgets;
    QHash<QUuid, int> measured;
    for (int row : qAsConst(m_madeRows))
        widgets.insert(m_keys.at(row), m_widgets.at(row));
    for (int row = 0; row < m_keys.size(); ++row) {
        if (m_heights.isMeasured(row))
            measured.insert(m_keys.at(row), m_heights.height(row));
    }
    m_keys = keys;
    m_rowOfKey.clear();
    m_rowOfKey.reserve(keys.size());
    m_widgets.fill(QPointer<QWidget>(), keys.size());
    m_madeRows.clear();
    QVector<int> heights(keys.size(), -1);
    for (int row = 0; row < keys.size(); ++row) {
        const QUuid &key = keys.at(row);
        m_rowOfKey.insert(key, row);
        heights[row] = measured.value(key, -1);
        // take() leaves only the widgets of vanished keys in the hash, to be hidden below. Keys
        // should be unique: a repeated one gets its widget at its first row, while rowOf finds the
        // last.
        if (QWidget *widget = widgets.take(key).data()) {
            m_widgets[row] = widget;
            m_madeRows.append(row);
        }
    }
    for (const QPointer<QWidget> &gone : qAsConst(widgets)) {
        if (gone)
            gone->hide();
    }
    m_heights.assign(heights, m_estimate);
    fillViewport();
}

void LazyWidgetColumn::adopt(int row, QWidget *widget)
{
    if (widget->parentWidget() != this)
        widget->setParent(this);
    m_widgets[row] = widget;
    if (!m_madeRows.contains(row))
        m_madeRows.append(row);
    widget->setGeometry(0, m_heights.top(row), width(), m_heights.height(row));
    // Emitted before measuring, since a new or reparented child is hidden until shown and would
    // measure 0. The other rows are not moved here; the callers place them afterwards.
    emit rowMade(widget);
    m_heights.setHeight(row, measure(widget));
}

void LazyWidgetColumn::setRowWidget(int row, QWidget *widget)
{
    if (row < 0 || row >= m_keys.size() || !widget)
        return;
    adopt(row, widget);
    fillViewport();
}

void LazyWidgetColumn::forgetRowWidget(int row)
{
    if (row < 0 || row >= m_keys.size())
        return;
    // The height stays, so no other row moves. No pass is started, but if the row is near the
    // view, the next one asks the maker for a widget again.
    m_widgets[row].clear();
    m_madeRows.removeOne(row);
}

QWidget *LazyWidgetColumn::makeRow(int row)
{
    if (row < 0 || row >= m_keys.size())
        return nullptr;
    if (QWidget *widget = m_widgets.at(row).data())
        return widget;
    QWidget *widget = m_maker ? m_maker(m_keys.at(row)) : nullptr;
    if (!widget)
        return nullptr;
    adopt(row, widget);
    updateHeight();
    placeMadeRows();
    return widget;
}

QList<QWidget *> LazyWidgetColumn::madeWidgets() const
{
    // Rows are listed in the order they were made, so a copy is sorted.
    QList<int> rows = m_madeRows;
    std::sort(rows.begin(), rows.end());
    QList<QWidget *> widgets;
    for (int row : qAsConst(rows)) {
        if (QWidget *widget = m_widgets.at(row).data())
            widgets.append(widget);
    }
    return widgets;
}

int LazyWidgetColumn::measure(QWidget *widget) const
{
    if (!widget || widget->isHidden())
        return 0;
    // The maximum height wins over both minimums: a hint of 40, a minimum of 60 and a maximum of
    // 50 give 50.
    const int height = qMax(widget->minimumSizeHint().height(), widget->minimumHeight());
    return qBound(0, height, widget->maximumHeight());
}

void LazyWidgetColumn::fillViewport()
{
    // Resizing the column and setting the scroll bar during a pass send events that call this
    // again; m_busy turns those calls away. An empty column still has its height updated, so that
    // it shrinks to nothing.
    if (m_busy || m_keys.isEmpty()) {
        if (m_keys.isEmpty())
            updateHeight();
        return;
    }
    m_busy = true;
    const QPair<int, int> view = viewRange();
    const int viewHeight = qMax(1, view.second - view.first);
    // The row scrolled to, or else the first row in view, keeps its place on the screen while
    // the rows are measured. At either end, the view stays at that end, however the rows'
    // heights turn out.
    const bool atEnd = view.first > 0 && view.second >= m_heights.total();
    int anchor = m_heights.rowAt(view.first);
    const int chosen = rowOf(m_anchorKey);
    if (view.first > 0 && chosen >= 0 && m_heights.top(chosen) < view.second
        && m_heights.top(chosen) + m_heights.height(chosen) > view.first)
        anchor = chosen;
    // With the anchor's top at 1000 and the view at 980 the offset is 20. If rows above turn out
    // 50 taller, the top becomes 1050 and viewTop() gives 1030, so the anchor stays 20 below the
    // edge.
    const int anchorOffset = m_heights.top(anchor) - view.first;
    auto viewTop = [&]() {
        return qMax(0, atEnd ? m_heights.total() - viewHeight : m_heights.top(anchor) - anchorOffset);
    };

    // Widgets gone behind the column's back (deleted by their owner) leave their rows.
    for (int i = m_madeRows.size() - 1; i >= 0; --i) {
        if (!m_widgets.at(m_madeRows.at(i)))
            m_madeRows.removeAt(i);
    }
    for (int row : qAsConst(m_madeRows))
        m_heights.setHeight(row, measure(m_widgets.at(row).data()));
    for (int round = 0; round < FillRounds && m_maker; ++round) {
        const int top = viewTop();
        // A view 600 high at 1000 covers 700 to 1900. If rows prove shorter than estimated, more
        // fit in, and the next round makes them.
        const int first = m_heights.rowAt(top - int(viewHeight * MakeMargin));
        const int last = m_heights.rowAt(top + viewHeight + int(viewHeight * MakeMargin));
        bool made = false;
        for (int row = first; row <= last; ++row) {
            if (m_widgets.at(row))
                continue;
            if (QWidget *widget = m_maker(m_keys.at(row))) {
                adopt(row, widget);
                made = true;
            }
        }
        if (!made)
            break;
    }
    if (m_releaser) {
        const int top = viewTop();
        const int keepFrom = top - int(viewHeight * KeepMargin);
        const int keepTo = top + viewHeight + int(viewHeight * KeepMargin);
        for (int i = m_madeRows.size() - 1; i >= 0; --i) {
            const int row = m_madeRows.at(i);
            const int rowTop = m_heights.top(row);
            // For the same view, rows touching 100 to 2500 stay. A released row keeps its measured
            // height, so the column does not shift.
            if (rowTop + m_heights.height(row) >= keepFrom && rowTop <= keepTo)
                continue;
            if (m_releaser(m_keys.at(row), m_widgets.at(row).data())) {
                m_widgets[row].clear();
                m_madeRows.removeAt(i);
            }
        }
    }
    updateHeight();
    placeMadeRows();
    if (QAbstractScrollArea *area = scrollArea()) {
        const int top = viewTop();
        // Nothing lies above row 0, so as the anchor it needs no correction.
        if (top != view.first && (anchor > 0 || atEnd))
            area->verticalScrollBar()->setValue(top);
    }
    m_busy = false;
}

void LazyWidgetColumn::placeMadeRows()
{
    const int w = width();
    for (int row : qAsConst(m_madeRows)) {
        QWidget *widget = m_widgets.at(row).data();
        const QRect place(0, m_heights.top(row), w, m_heights.height(row));
        if (widget && widget->geometry() != place)
            widget->setGeometry(place);
    }
}

void LazyWidgetColumn::updateHeight()
{
    const int total = m_heights.total();
    // Stops here when nothing changed, which spares the scroll area a needless layout request.
    if (minimumHeight() == total)
        return;
    setMinimumHeight(total);
    updateGeometry();
    // The scroll area resizes the column now, so that its scroll range is right before a
    // scroll position is set.
    if (QAbstractScrollArea *area = scrollArea()) {
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(area, &request);
    }
}

QSize LazyWidgetColumn::sizeHint() const
{
    return minimumSizeHint();
}

QSize LazyWidgetColumn::minimumSizeHint() const
{
    return QSize(0, m_heights.total());
}

bool LazyWidgetColumn::event(QEvent *event)
{
    // A made widget changed its minimum size or was shown or hidden.
    if (event->type() == QEvent::LayoutRequest)
        fillViewport();
    return QWidget::event(event);
}

void LazyWidgetColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Gives the made rows the new width even when a running pass makes fillViewport return at
    // once.
    if (event->size().width() != event->oldSize().width())
        placeMadeRows();
    fillViewport();
}

void LazyWidgetColumn::moveEvent(QMoveEvent *event)
{
    // The scroll area scrolls by moving the column, so this is where scrolling brings new rows in.
    QWidget::moveEvent(event);
    fillViewport();
}

} // namespace UIUtil
} // namespace Orvan
