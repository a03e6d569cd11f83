/*
 * Computes the height and width a table needs to show its rows and columns, and sets them as the
 * view's minimum size, maximum size or both. The constructor stores which parts to count, chooses
 * the scroll bar policies and connects the model and the scroll bars to modelChanged(), which
 * recomputes everything from scratch each time. The view must have its model before this object is
 * built, because the model is read once and modelChanged() does nothing without it. The object is
 * a child of the view and is destroyed with it.
 */
#include "widgets/controls/TableViewAutoResizer.h"

#include "widgets/WidgetsLogging.h"

#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace Orvan {
namespace UIUtil {

TableViewAutoResizer::TableViewAutoResizer(QTableView *view, bool setMinimumWidth, bool setMinimumHeight,
                                           bool setMaximumWidth, bool setMaximumHeight, bool countHorizontalHeader,
                                           bool countVerticalHeader, bool alwaysCountHorizontalScrollBar,
                                           bool alwaysCountVerticalScrollBar, bool insideScrollArea, int reserved1,
                                           int reserved2, int extraHeight, int extraWidth)
    : QObject(view)
    , m_view(view)
    , m_setMinimumWidth(setMinimumWidth)
    , m_setMinimumHeight(setMinimumHeight)
    , m_setMaximumWidth(setMaximumWidth)
    , m_setMaximumHeight(setMaximumHeight)
    , m_countHorizontalHeader(countHorizontalHeader)
    , m_countVerticalHeader(countVerticalHeader)
    , m_alwaysCountHorizontalScrollBar(alwaysCountHorizontalScrollBar)
    , m_alwaysCountVerticalScrollBar(alwaysCountVerticalScrollBar)
    , m_insideScrollArea(insideScrollArea)
    , m_reserved1(reserved1)
    , m_reserved2(reserved2)
    , m_extraHeight(extraHeight)
    , m_extraWidth(extraWidth)
{
    if (!view)
        return;
    if (insideScrollArea) {
        // Inside a scroll area the table may end up shorter than its rows, so its own bar must
        // stay possible; modelChanged() then switches it on or off. In the other branch a minimum
        // height that covers all rows makes the vertical bar needless.
        if (setMinimumHeight)
            view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        if (setMinimumWidth)
            view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        view->setVerticalScrollBarPolicy(setMinimumHeight ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        view->setHorizontalScrollBarPolicy(setMinimumWidth ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    }
    m_model = view->model();
    if (m_model) {
        // Qt calls slots in the order they were connected. The view and its headers connected
        // theirs when the model was set, so the header lengths are already up to date when
        // modelChanged() reads them.
        connect(m_model.data(), &QAbstractItemModel::modelReset, this, &TableViewAutoResizer::modelChanged);
        connect(m_model.data(), &QAbstractItemModel::layoutChanged, this, &TableViewAutoResizer::modelChanged);
        // Rows and columns that come and go while the scroll range stays put still change
        // the size the table needs.
        connect(m_model.data(), &QAbstractItemModel::rowsInserted, this, &TableViewAutoResizer::modelChanged);
        connect(m_model.data(), &QAbstractItemModel::rowsRemoved, this, &TableViewAutoResizer::modelChanged);
        connect(m_model.data(), &QAbstractItemModel::columnsInserted, this, &TableViewAutoResizer::modelChanged);
        connect(m_model.data(), &QAbstractItemModel::columnsRemoved, this, &TableViewAutoResizer::modelChanged);
    }
    // A changed scroll range also covers what the model does not announce, such as a row or column
    // resized by hand.
    connect(view->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &TableViewAutoResizer::modelChanged);
    connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &TableViewAutoResizer::modelChanged);
    modelChanged();
}

void TableViewAutoResizer::modelChanged()
{
    // Either may have been deleted since construction, as both are guarded pointers. Returning
    // here leaves m_firstRun set.
    if (!m_view || !m_model)
        return;
    QTableView *view = m_view;
    // The frame is counted too, so that the last row and column are not cut off.
    const int frame = 2 * view->frameWidth();

    int h = 0;
    if (m_setMinimumHeight || m_setMaximumHeight) {
        // The length of the vertical header is the sum of the row heights. With a frame of 1
        // pixel, ten rows of 30 and a header of 25, the height is 2 + 300 + 25 = 327.
        h = frame + view->verticalHeader()->length();
        if (m_countHorizontalHeader) {
            QHeaderView *header = view->horizontalHeader();
            h += qMax(header->minimumHeight(), header->sizeHint().height());
        }
        QScrollBar *bar = view->horizontalScrollBar();
        // The horizontal bar takes up height, and further down the vertical one takes up width.
        // Before the view is shown no bar is visible, so on the first run the flag alone makes
        // room for it; on later runs a bar counts only while it is visible.
        if ((m_firstRun && m_alwaysCountHorizontalScrollBar) || bar->isVisible())
            h += bar->sizeHint().height();
    }
    int w = 0;
    if (m_setMinimumWidth || m_setMaximumWidth) {
        w = frame + view->horizontalHeader()->length();
        if (m_countVerticalHeader) {
            QHeaderView *header = view->verticalHeader();
            w += qMax(header->minimumWidth(), header->sizeHint().width());
        }
        QScrollBar *bar = view->verticalScrollBar();
        if ((m_firstRun && m_alwaysCountVerticalScrollBar) || bar->isVisible())
            w += bar->sizeHint().width();
    }

    if (m_setMinimumHeight) {
        if (!m_insideScrollArea) {
            view->setMinimumHeight(h + m_extraHeight);
        } else {
            QAbstractScrollArea *area = nullptr;
            // Starts at the parent because a table view is itself a QAbstractScrollArea and would
            // be found first. The nearest enclosing area wins.
            for (QWidget *ancestor = view->parentWidget(); ancestor && !area; ancestor = ancestor->parentWidget())
                area = qobject_cast<QAbstractScrollArea *>(ancestor);
            if (!area) {
                qCWarning(lcWidgets) << "TableViewAutoResizer::modelChanged(): failed to find QAbstractScrollArea";
            } else {
                int m = area->viewport()->height();
                // A viewport of 50 pixels or less is used whole, which keeps the limit from going
                // negative.
                if (m > 50)
                    m -= 50;
                // With a viewport 600 high the limit is 550. A table needing 327 gets that height
                // and no bar; one needing 900, or exactly 550, gets 550 and a bar that is always
                // on. The extra height is added after the comparison and so does not affect the
                // choice.
                if (h < m) {
                    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                    view->setMinimumHeight(h + m_extraHeight);
                } else {
                    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                    view->setMinimumHeight(m + m_extraHeight);
                }
            }
        }
    }
    // The width has no limit from the scroll area: the view asks for its full width there too.
    if (m_setMinimumWidth)
        view->setMinimumWidth(w + m_extraWidth);
    // Uses the full height even where the minimum was limited to the viewport, so the maximum is
    // never below the minimum. Outside a scroll area, setting both gives equal values and fixes
    // the height.
    if (m_setMaximumHeight)
        view->setMaximumHeight(h + m_extraHeight);
    if (m_setMaximumWidth)
        view->setMaximumWidth(w + m_extraWidth);
    // Cleared only after a complete run, so the room reserved for bars not yet visible applies to
    // the first sizes actually set.
    m_firstRun = false;
}

} // namespace UIUtil
} // namespace Orvan
