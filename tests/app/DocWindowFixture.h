#pragma once

#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "document/model/DocumentObj.h"
#include "framework/managers/ContainerFactory.h"
#include "framework/managers/ContainerFactoryImpl.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"

#include <QPointer>

namespace TestSupport {

// Document windows as the program makes them: sandboxed settings, the start-up services,
// the process's container factory and the window registry.
class DocWindowFixture
{
public:
    DocWindowFixture()
        : m_services(new ProgramServices)
    {
        Orvan::OrvanBase::ContainerFactory::setFactory(new Orvan::OrvanApp::ContainerFactoryImpl);
    }
    ~DocWindowFixture()
    {
        for (Orvan::DocWindowMan::DocWindow *window : registry()->docWindows())
            window->forceClose();
        flushDeletions();
        delete m_services;
        Orvan::OrvanBase::ContainerFactory::setFactory(nullptr);
    }
    DocWindowFixture(const DocWindowFixture &) = delete;
    DocWindowFixture &operator=(const DocWindowFixture &) = delete;

    static Orvan::DocWindowMan::DocWindowManagerSingleton *registry()
    {
        return Orvan::DocWindowMan::DocWindowManagerSingleton::instance();
    }

    // A window with a new empty document, titled by its caption.
    static Orvan::DocWindowMan::DocWindow *openWindow()
    {
        Orvan::Document::DocumentObj *document = Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
        return registry()->createDocWindow(document, document->caption(), nullptr);
    }

    static void closeWindow(Orvan::DocWindowMan::DocWindow *window)
    {
        window->close();
        flushDeletions();
    }

    QString path() const { return m_sandbox.path(); }

private:
    SettingsSandbox m_sandbox;
    ProgramServices *m_services;
};

} // namespace TestSupport
