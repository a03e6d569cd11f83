/*
 * Ties a container to one window, held weakly so that a destroyed window reads as null.
 */
#include "framework/managers/ContainerSDIImpl.h"

#include <QMainWindow>

namespace Orvan {
namespace OrvanApp {

ContainerSDIImpl::ContainerSDIImpl(QObject *logTarget)
    : ContainerImpl(logTarget)
{
    setObjectName(QStringLiteral("ContainerSDI"));
}

ContainerSDIImpl::~ContainerSDIImpl()
{
    m_window.clear();
}

QObject *ContainerSDIImpl::docWindow() const
{
    return m_window.data();
}

QMainWindow *ContainerSDIImpl::mainWindow() const
{
    return qobject_cast<QMainWindow *>(m_window.data());
}

void ContainerSDIImpl::setWindow(QObject *window)
{
    // Stored before the broadcast, so a manager that calls docWindow() from newWindow() already
    // gets the new window.
    m_window = window;
    newWindow(window);
}

} // namespace OrvanApp
} // namespace Orvan
