/*
 * Puts a ribbon in the main window's menu-bar slot on first request, and toggles its minimised
 * state on Ctrl+F1 while it is visible.
 */
#include "platform/ribbon/RibbonMainWindow.h"

#include "platform/ribbon/RibbonBar.h"

#include <QKeyEvent>

namespace Orvan {
namespace RibbonKit {

RibbonMainWindow::RibbonMainWindow(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags | Qt::Window)
{
}

RibbonMainWindow::~RibbonMainWindow() = default;

RibbonBar *RibbonMainWindow::ribbonBar()
{
    if (!m_ribbonBar) {
        m_ribbonBar = new RibbonBar(this);
        setMenuWidget(m_ribbonBar);
    }
    return m_ribbonBar;
}

void RibbonMainWindow::keyPressEvent(QKeyEvent *event)
{
    // The modifiers must be exactly Control: Ctrl+Shift+F1 goes on to QMainWindow like other keys.
    if (m_ribbonBar && m_ribbonBar->isVisible() && event->key() == Qt::Key_F1
        && event->modifiers() == Qt::ControlModifier) {
        m_ribbonBar->setMinimized(!m_ribbonBar->isMinimized());
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace RibbonKit
} // namespace Orvan
