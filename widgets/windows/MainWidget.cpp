/*
 * Stacks bars, strips and a central widget in one column and rebuilds that column whenever the
 * width or a layout option changes. The setters only record widgets in guarded pointers, and
 * relayout() then places whatever is still alive. Tool bars sit in a single ordered list in which
 * a null entry stands for a row break. The activation switcher shows and hides them when auto-hide
 * is on. After adding or replacing a widget, a caller needs a relayout or a resize to see it in
 * place.
 */
#include "widgets/windows/MainWidget.h"

#include "framework/managers/WidgetActivationSwitcher.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStatusBar>
#include <QToolBar>

namespace Orvan {
namespace OrvanWidgets {

MainWidget::MainWidget(QWidget *parent, bool statusBarEnabled, bool autoHideToolBars, bool toolBarsAtTop)
    : QWidget(parent)
    , m_statusBarEnabled(statusBarEnabled)
    , m_autoHideToolBars(autoHideToolBars)
    , m_toolBarsAtTop(toolBarsAtTop)
{
    m_switcher = new UIUtil::WidgetActivationSwitcher(this, this, nullptr, nullptr, nullptr, true);
    // The signal is overloaded; QOverload<>::of picks the form without arguments, which fits the
    // slot.
    connect(m_switcher, QOverload<>::of(&UIUtil::WidgetActivationSwitcher::activated), this,
            &MainWidget::onActivated);
    connect(m_switcher, QOverload<>::of(&UIUtil::WidgetActivationSwitcher::deactivated), this,
            &MainWidget::onDeactivated);
}

MainWidget::~MainWidget() = default;

QToolBar *MainWidget::createToolBar(const QString &title)
{
    auto *toolBar = new QToolBar(title);
    // The icon size is read once, here, so setToolBarIconSize() affects only tool bars created
    // after it.
    toolBar->setIconSize(QSize(m_toolBarIconSize, m_toolBarIconSize));
    addToolBar(toolBar);
    return toolBar;
}

void MainWidget::setMenuBar(QWidget *menuBar)
{
    // Null is ignored, so a bar set earlier cannot be cleared this way. The strip setters follow
    // the same rule.
    if (menuBar)
        m_menuBar = menuBar;
}

void MainWidget::setTopWidget(QWidget *widget)
{
    if (widget)
        m_topStrip = widget;
}

void MainWidget::setBottomWidget(QWidget *widget)
{
    if (widget)
        m_bottomStrip = widget;
}

void MainWidget::addToolBar(QWidget *toolBar)
{
    if (toolBar)
        m_toolBars.append(toolBar);
}

void MainWidget::addToolBarBreak()
{
    // A guarded pointer also becomes null when its widget is destroyed, so the entry of a deleted
    // tool bar reads as a break from then on.
    m_toolBars.append(QPointer<QWidget>());
}

void MainWidget::setCentralWidget(QWidget *widget)
{
    // Unlike the other setters this one accepts null, which leaves the centre empty at the next
    // layout.
    m_central = widget;
}

QWidget *MainWidget::menuBar()
{
    // Asking for the bar creates it when there is none. Code that must not cause that, such as
    // relayout() and hideMenuBar(), tests the member instead. The status bar and both frames work
    // alike.
    if (!m_menuBar)
        m_menuBar = new QMenuBar(this);
    return m_menuBar.data();
}

QWidget *MainWidget::centralWidget()
{
    return m_central.data();
}

QWidget *MainWidget::statusBar()
{
    if (!m_statusBar)
        m_statusBar = new QStatusBar(this);
    return m_statusBar.data();
}

QWidget *MainWidget::bottomFrame()
{
    if (!m_bottomStrip)
        m_bottomStrip = new QFrame(this);
    return m_bottomStrip.data();
}

QWidget *MainWidget::topFrame()
{
    if (!m_topStrip)
        m_topStrip = new QFrame(this);
    return m_topStrip.data();
}

void MainWidget::relayout(int width)
{
    // The column is kept and only refilled: a resize can arrive while Qt is activating it
    // (a window growing to its new minimum size), and a layout deleted there is used after.
    auto *column = qobject_cast<QVBoxLayout *>(layout());
    if (!column) {
        // A widget accepts a new layout only while it has none, so a layout of another kind must
        // go first.
        delete layout();
        column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        setLayout(column);
    }
    // Deleting a layout item does not delete the widget it holds, so the widgets outlive this loop
    // and are added again below. The tool-bar rows are layouts themselves and are emptied before
    // they are deleted.
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QLayout *row = item->layout()) {
            while (QLayoutItem *entry = row->takeAt(0))
                delete entry;
        }
        delete item;
    }
    if (m_menuBar)
        column->addWidget(m_menuBar.data(), 0);
    if (m_topStrip)
        column->addWidget(m_topStrip.data(), 0);
    // The central widget goes in before or after the tool-bar rows depending on their side. Its
    // stretch of 1 against 0 elsewhere gives it all the spare height.
    if (!m_toolBarsAtTop && m_central)
        column->addWidget(m_central.data(), 1);
    addToolBarRows(column, width);
    if (m_toolBarsAtTop && m_central)
        column->addWidget(m_central.data(), 1);
    if (m_bottomStrip)
        column->addWidget(m_bottomStrip.data(), 0);
    if (m_statusBarEnabled && m_statusBar)
        column->addWidget(m_statusBar.data(), 0);
    else if (m_statusBar)
        m_statusBar->hide(); // left out of the layout, it would otherwise lie over the top row
    // A layout set during a resize (or while the widget is being shown) is not activated by
    // Qt on its own: without this request the children keep the places they had.
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    // hasFocus() asks about the central widget itself or its focus proxy; focus in one of its
    // children does not count.
    if (m_autoHideToolBars && m_central && !m_central->hasFocus())
        hideToolBars();
}

// With width 300 and preferred widths 120, 100 and 90, the first two fill 220; adding 90 would
// make 310, so the third starts a new row.
void MainWidget::addToolBarRows(QVBoxLayout *column, int width)
{
    QHBoxLayout *row = nullptr; // made when its first entry arrives, so no row is ever empty
    int rowWidth = 0;
    // Does nothing while no row is open, so leading or repeated breaks leave no gap. The closing
    // stretch keeps the entries at the left, and the column goes on owning the finished row.
    const auto breakRow = [&]() {
        if (!row)
            return;
        row->addStretch(1);
        row = nullptr;
        rowWidth = 0;
    };
    for (const QPointer<QWidget> &entry : qAsConst(m_toolBars)) {
        QWidget *w = entry.data();
        if (!w) {
            if (width == 0)
                breakRow();
            continue;
        }
        const int preferred = w->sizeHint().width();
        // An entry wider than the whole width still gets a row: at the start of a row there is
        // nothing to break, and it is placed anyway.
        if (width > 0 && rowWidth + preferred > width)
            breakRow();
        if (!row) {
            row = new QHBoxLayout;
            row->setSpacing(0);
            // Joining the column first gives the row a parent widget, so that adding a tool bar
            // without a parent adopts it.
            column->addLayout(row, 0);
        }
        row->addWidget(w);
        rowWidth += preferred;
    }
    if (row)
        row->addStretch(1);
}

void MainWidget::showToolBars()
{
    for (const QPointer<QWidget> &entry : qAsConst(m_toolBars)) {
        if (entry)
            entry->show();
    }
}

void MainWidget::hideToolBars()
{
    for (const QPointer<QWidget> &entry : qAsConst(m_toolBars)) {
        if (entry)
            entry->hide();
    }
}

void MainWidget::showMenuBar()
{
    // Creates the menu bar if needed; a new one gets its place in the column at the next relayout.
    menuBar()->show();
}

void MainWidget::hideMenuBar()
{
    if (m_menuBar)
        m_menuBar->hide();
}

void MainWidget::showStatusBar()
{
    statusBar()->show();
}

void MainWidget::hideStatusBar()
{
    if (m_statusBar)
        m_statusBar->hide();
}

void MainWidget::setCaption(const QString &caption)
{
    // Only the direct parent is asked, so the caption reaches the window title when this widget
    // sits immediately inside that window.
    if (QWidget *parent = parentWidget())
        parent->setWindowTitle(caption);
    else
        setWindowTitle(caption);
}

void MainWidget::setAutoHideToolBars(bool autoHide)
{
    if (m_autoHideToolBars == autoHide)
        return;
    m_autoHideToolBars = autoHide;
    // Zero lays the rows out by the explicit breaks; the next resize wraps them to the real width
    // again.
    relayout(0);
}

void MainWidget::setEnableStatusBar(bool enable)
{
    if (m_statusBarEnabled == enable)
        return;
    m_statusBarEnabled = enable;
    // relayout() hides a disabled bar explicitly, and adding it to a layout again does not undo
    // that, so it must be shown here.
    if (enable && m_statusBar)
        m_statusBar->show();
    relayout(0);
}

void MainWidget::setToolBarsAtTop(bool atTop)
{
    if (m_toolBarsAtTop == atTop)
        return;
    m_toolBarsAtTop = atTop;
    relayout(0);
}

void MainWidget::onActivated()
{
    if (m_autoHideToolBars)
        showToolBars();
}

void MainWidget::onDeactivated()
{
    if (m_autoHideToolBars)
        hideToolBars();
}

void MainWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The widget already has its new size here. A width of 0 would be read as the request for
    // explicit breaks.
    relayout(width());
}

} // namespace OrvanWidgets
} // namespace Orvan
