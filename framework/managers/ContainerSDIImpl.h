#pragma once

#include "framework/managers/ContainerImpl.h"

namespace Orvan {
namespace OrvanApp {

// The container of one top-level document window.
class ContainerSDIImpl : public ContainerImpl
{
    Q_OBJECT
public:
    explicit ContainerSDIImpl(QObject *logTarget);
    ~ContainerSDIImpl() override;

    // Both give the window passed to setWindow(), null before or once it is gone.
    QObject *docWindow() const override;
    QMainWindow *mainWindow() const override;
    // Remembers the window and tells every manager of it.
    void setWindow(QObject *window) override;

private:
    QPointer<QObject> m_window;
};

} // namespace OrvanApp
} // namespace Orvan
