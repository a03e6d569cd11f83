/*
 * Lays out buttons, foreign widgets and separators in up to three rows of a ribbon group. The
 * items stay in one ordered list, which runs() cuts at the separators into runs that are not
 * broken across rows. runWidths() measures the runs and rowStarts() spreads them over the rows a
 * stage allows. The row span, the size hint and the actual placement all go through these same
 * steps, so the room asked for matches the room used. Adding an item that takes space, or showing
 * or hiding one, places the items again and announces a new size hint.
 */
#include "platform/ribbon/RibbonToolBarControl.h"

#include "platform/ribbon/RibbonButton.h"
#include "platform/ribbon/RibbonStyle.h"

#include <QAction>
#include <QEvent>
#include <QIcon>

#include <algorithm>
#include <climits>

namespace Orvan {
namespace RibbonKit {

namespace {

// Gaps in pixels: the first between neighbours within a run, the second between runs that share a
// row.
constexpr int kToolBarItemSpacing = 1;
constexpr int kToolBarRunSpacing = 6;

// An item's width: what it asks for, within the bounds its owner set.
int ribbonToolBarItemWidth(const QWidget *widget)
{
    return std::clamp(widget->sizeHint().width(), widget->minimumWidth(), widget->maximumWidth());
}

} // namespace

RibbonToolBarControl::RibbonToolBarControl(RibbonGroup *parentGroup)
    : RibbonControl(parentGroup)
{
}

RibbonToolBarControl::~RibbonToolBarControl() = default;

QAction *RibbonToolBarControl::addAction(QAction *action)
{
    if (!action)
        return nullptr;
    auto *button = new RibbonButton(this);
    button->setDefaultAction(action);
    // An action without an icon needs its text to be recognisable; the look is picked here, when
    // the action is added.
    button->setLook(action->icon().isNull() ? RibbonButton::Small : RibbonButton::IconOnly);
    button->installEventFilter(this);
    m_items.append(Item{button, action});
    // A new child widget counts as hidden until shown, and runs() skips hidden ones. The item is
    // already in the list, so the layout set off by the event filter includes it.
    button->show();
    updateLayout();
    updateGeometry();
    return action;
}

QAction *RibbonToolBarControl::addAction(const QIcon &icon, const QString &text)
{
    // The control owns the action made here.
    return addAction(new QAction(icon, text, this));
}

void RibbonToolBarControl::addSeparator()
{
    // Two null pointers mark a separator. Nothing has to be placed anew, since a separator at the
    // end changes no run until an item follows it.
    m_items.append(Item{nullptr, nullptr});
    updateGeometry();
}

void RibbonToolBarControl::addWidget(QWidget *widget)
{
    if (!widget)
        return;
    // Read before setParent(), which hides the widget. A widget not yet shown is hidden too, so
    // the explicit flag tells one its owner hid, which stays hidden, from a new one, which is
    // shown.
    const bool hidden = widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    widget->setParent(this);
    widget->setVisible(!hidden);
    widget->installEventFilter(this);
    m_items.append(Item{widget, nullptr});
    updateLayout();
    updateGeometry();
}

bool RibbonToolBarControl::showsAction(QAction *action) const
{
    return buttonForAction(action) != nullptr;
}

QToolButton *RibbonToolBarControl::buttonForAction(QAction *action) const
{
    if (!action)
        return nullptr;
    for (const Item &item : m_items) {
        // Widgets from addWidget() carry a null action and so cannot match here.
        if (item.action == action && item.widget)
            return qobject_cast<QToolButton *>(item.widget.data());
    }
    return nullptr;
}

// Items A, B, separator, C give the runs {A, B} and {C}. Empty runs are dropped, so leading,
// doubled or trailing separators leave no gap, and every run returned holds at least one widget.
QList<QList<QWidget *>> RibbonToolBarControl::runs() const
{
    QList<QList<QWidget *>> result;
    QList<QWidget *> run;
    for (const Item &item : m_items) {
        const bool separator = item.widget.isNull() && item.action.isNull();
        if (separator) {
            if (!run.isEmpty())
                result.append(run);
            run.clear();
            continue;
        }
        // isHidden() tells the item's own state; isVisible() would be false for each item while
        // the window is not yet shown, and the control would measure as empty.
        if (item.widget && !item.widget->isHidden())
            run.append(item.widget);
    }
    if (!run.isEmpty())
        result.append(run);
    return result;
}

QList<int> RibbonToolBarControl::runWidths(const QList<QList<QWidget *>> &runs) const
{
    QList<int> widths;
    for (const QList<QWidget *> &run : runs) {
        int width = 0;
        for (QWidget *widget : run)
            width += ribbonToolBarItemWidth(widget);
        // Relies on runs() giving no empty run, which would make this gap negative. Items of 20,
        // 20 and 40 pixels give 82.
        width += kToolBarItemSpacing * (run.size() - 1);
        widths.append(width);
    }
    return widths;
}

// Returns the index of the first run on each row, in ascending order and starting with 0. Widths
// of 50, 30 and 40 take 132 pixels in one row. GroupLarge allows two rows: splitting after the
// first run gives 76, after the second 86, so the result is {0, 1}. Other stages allow three rows
// and reach 50 with {0, 1, 2}.
QList<int> RibbonToolBarControl::rowStarts(GroupSize stage, const QList<int> &widths) const
{
    const int maxRows = stage == RibbonControlSizeDefinition::GroupLarge ? 2 : 3;
    const int runsCount = widths.size();
    const int rows = std::min(maxRows, runsCount);
    if (rows <= 1)
        return QList<int>{0};
    // Few runs: try every split into contiguous rows and keep the narrowest.
    auto rowWidth = [&](int from, int to) {
        int width = 0;
        for (int i = from; i < to; ++i)
            width += widths.at(i);
        return width + kToolBarRunSpacing * (to - from - 1);
    };
    QList<int> best{0};
    // One row is the starting point, and a split must be strictly narrower to replace the best so
    // far, so a tie keeps the one found earlier.
    int bestWidth = rowWidth(0, runsCount);
    if (rows >= 2) {
        for (int a = 1; a < runsCount; ++a) {
            const int width = std::max(rowWidth(0, a), rowWidth(a, runsCount));
            if (width < bestWidth) {
                bestWidth = width;
                best = {0, a};
            }
            if (rows < 3)
                continue;
            for (int b = a + 1; b < runsCount; ++b) {
                const int width3 = std::max({rowWidth(0, a), rowWidth(a, b), rowWidth(b, runsCount)});
                if (width3 < bestWidth) {
                    bestWidth = width3;
                    best = {0, a, b};
                }
            }
        }
    }
    return best;
}

bool RibbonToolBarControl::eventFilter(QObject *watched, QEvent *event)
{
    // An item shown or hidden by its owner (an action made invisible) closes or opens a gap.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        updateLayout();
        updateGeometry();
    }
    return RibbonControl::eventFilter(watched, event);
}

int RibbonToolBarControl::stageRowSpan(GroupSize stage) const
{
    const QList<int> widths = runWidths(runs());
    // An empty control still takes one row, as stageSizeHint() assumes too.
    if (widths.isEmpty())
        return 1;
    return int(rowStarts(stage, widths).size());
}

QSize RibbonToolBarControl::stageSizeHint(GroupSize stage) const
{
    const RibbonMetrics metrics = RibbonMetrics::of(this);
    const QList<int> widths = runWidths(runs());
    const QList<int> starts = widths.isEmpty() ? QList<int>{0} : rowStarts(stage, widths);
    int widest = 0;
    for (int r = 0; r < starts.size(); ++r) {
        // A row ends where the next begins, the last one after the final run; with no runs this is
        // 0 and the width stays 0.
        const int end = r + 1 < starts.size() ? starts.at(r + 1) : int(widths.size());
        int width = 0;
        for (int i = starts.at(r); i < end; ++i)
            width += widths.at(i) + (i > starts.at(r) ? kToolBarRunSpacing : 0);
        widest = std::max(widest, width);
    }
    const int rows = int(starts.size());
    // Two rows of 24 pixels with a spacing of 1 make 49.
    return QSize(widest, rows * metrics.rowHeight + (rows - 1) * metrics.rowSpacing);
}

void RibbonToolBarControl::updateLayout()
{
    const RibbonMetrics metrics = RibbonMetrics::of(this);
    const QList<QList<QWidget *>> allRuns = runs();
    const QList<int> widths = runWidths(allRuns);
    if (widths.isEmpty())
        return;
    const QList<int> starts = rowStarts(currentSize(), widths);
    for (int r = 0; r < starts.size(); ++r) {
        const int end = r + 1 < starts.size() ? starts.at(r + 1) : int(allRuns.size());
        const int y = r * (metrics.rowHeight + metrics.rowSpacing);
        int x = 0;
        for (int i = starts.at(r); i < end; ++i) {
            if (i > starts.at(r))
                x += kToolBarRunSpacing;
            for (QWidget *widget : allRuns.at(i)) {
                const QSize hint = widget->sizeHint();
                const int width = ribbonToolBarItemWidth(widget);
                // An item is no taller than its row and is centred in it when lower: 20 pixels in
                // a row of 24 start 2 down.
                const int height = std::min(std::min(hint.height(), widget->maximumHeight()), metrics.rowHeight);
                widget->setGeometry(x, y + (metrics.rowHeight - height) / 2, width, height);
                x += width + kToolBarItemSpacing;
            }
            // Takes back the gap after the run's last item, so that the next run starts exactly
            // kToolBarRunSpacing further on, as rowStarts() reckoned. Two items of 20 leave x at
            // 42, then 41, the width runWidths() gives.
            x -= kToolBarItemSpacing;
        }
    }
}

} // namespace RibbonKit
} // namespace Orvan
