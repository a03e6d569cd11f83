/*
 * Keeps a document window's tool windows moving, stacking and locking together with it. The
 * sub-window constructors register themselves here, and the lists hold weak pointers, so a
 * destroyed window leaves a null entry that forEachLive skips. Each raise, lower, lock or move
 * runs the MainWindow version first and then goes through the lists.
 */
#include "widgets/windows/SDIMainWindow.h"

#include "widgets/windows/SDISubWindow.h"
#include "widgets/windows/SDISubWindowWidget.h"

#include <QCloseEvent>
#include <QMoveEvent>

namespace Orvan {
namespace OrvanWidgets {

SDIMainWindow::SDIMainWindow(QWidget *parent, Qt::WindowFlags flags, bool managesStatusBar, bool ribbonMode)
    : MainWindow(parent, flags, managesStatusBar, ribbonMode)
{
}

SDIMainWindow::~SDIMainWindow() = default;

void SDIMainWindow::registerSubWindow(SDISubWindow *window)
{
    if (window && !m_subWindows.contains(window))
        m_subWindows.append(window);
}

void SDIMainWindow::registerSubWindowWidget(SDISubWindowWidget *widget)
{
    if (widget && !m_subWindowWidgets.contains(widget))
        m_subWindowWidgets.append(widget);
}

void SDIMainWindow::raiseFloatingWindows()
{
    MainWindow::raiseFloatingWindows();
    forEachLive(m_subWindows, false, [](QWidget *w) { w->raise(); });
    forEachLive(m_subWindowWidgets, false, [](QWidget *w) { w->raise(); });
}

void SDIMainWindow::lowerFloatingWindows()
{
    MainWindow::lowerFloatingWindows();
    forEachLive(m_subWindows, false, [](QWidget *w) { w->lower(); });
    forEachLive(m_subWindowWidgets, false, [](QWidget *w) { w->lower(); });
}

void SDIMainWindow::setDockWidgetsMovable(bool movable)
{
    MainWindow::setDockWidgetsMovable(movable);
    // Only SDISubWindow is a MainWindow with this setting; the sub-window widgets are plain
    // QWidgets.
    forEachLive(m_subWindows, false, [movable](SDISubWindow *w) { w->setDockWidgetsMovable(movable); });
}

void SDIMainWindow::moveEvent(QMoveEvent *event)
{
    MainWindow::moveEvent(event);
    // Moving by the difference keeps each window's offset: going from (100, 100) to (130, 90)
    // gives (30, -10), so a window at (400, 200) lands on (430, 190).
    const QPoint delta = event->pos() - event->oldPos();
    const auto follow = [delta](QWidget *w) { w->move(w->pos() + delta); };
    forEachLive(m_subWindows, false, follow);
    forEachLive(m_subWindowWidgets, false, follow);
}

void SDIMainWindow::closeEvent(QCloseEvent *event)
{
    MainWindow::closeEvent(event);
}

} // namespace OrvanWidgets
} // namespace Orvan
