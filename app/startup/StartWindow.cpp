/*
 * Builds the first top-level window, fits it with a container when a factory is set, and lets
 * closing windows end the program again.
 */
#include "app/startup/StartWindow.h"

#include "app/startup/ProductIdentity.h"
#include "app/startup/ProgramEntry.h"
#include "framework/managers/Container.h"
#include "framework/managers/ContainerFactory.h"

#include <QGuiApplication>
#include <QMainWindow>

namespace Orvan {
namespace OrvanApp {

QMainWindow *openStartWindow(const StartupHandOver &handOver)
{
    auto *window = new QMainWindow;
    // Closing deletes the window and its child container, so the returned pointer must not be used
    // after that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QStringLiteral("StartWindow"));
    window->setWindowTitle(productDisplayName(handOver.productNumber));
    window->resize(1008, 730);

    // MainStartup::registerManagers sets the factory; without one the window still opens, just
    // without a container.
    if (OrvanBase::ContainerFactory *factory = OrvanBase::ContainerFactory::factory()) {
        OrvanBase::Container *container = factory->createContainer(nullptr);
        // The window owns its container, and the container its managers.
        container->setParent(window);
        container->setWindow(window);
        container->connectWindowCommands(window);
        container->connectWindow(window);
        container->setupManagers(window);
    }

    window->show();
    // runProgram turned this off for the splash screen; it returns only once this window is
    // showing.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    return window;
}

} // namespace OrvanApp
} // namespace Orvan
