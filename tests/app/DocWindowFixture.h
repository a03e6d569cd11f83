#pragma once

#include "app/dock/DockWidgetManager.h"
#include "app/docman/DocumentManager.h"
#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManager.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "document/model/DocumentObj.h"
#include "framework/app/AppEnv.h"
#include "framework/managers/Container.h"
#include "framework/managers/ContainerFactory.h"
#include "framework/managers/ContainerFactoryImpl.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "ribbon/menus/PopupMenuManager.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>

namespace TestSupport {

// Document windows as the program makes them: sandboxed settings, the start-up services,
// the process's container factory with the shell's managers, and the window registry.
class DocWindowFixture
{
public:
    DocWindowFixture()
        : m_services(new ProgramServices)
    {
        Orvan::OrvanBase::setContainerFactory(new Orvan::OrvanApp::ContainerFactoryImpl);
        Orvan::DockWidgetMan::DockWidgetManager::registerKind();
        Orvan::PopupMenuMan::PopupMenuManager::registerKind();
        Orvan::DocWindowMan::DocWindowManager::registerKind();
    }
    ~DocWindowFixture()
    {
        for (Orvan::DocWindowMan::DocWindow *window : registry()->docWindows())
            window->forceClose();
        flushDeletions();
        delete m_services;
        Orvan::OrvanBase::setContainerFactory(nullptr);
        using Orvan::OrvanBase::ManagerKind;
        for (ManagerKind kind : {ManagerKind::DockWidgets, ManagerKind::PopupMenus, ManagerKind::DocWindows})
            Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(kind);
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

    // A menu's entries as their texts, "-" for a separator.
    static QStringList menuTexts(const QMenu *menu)
    {
        QStringList texts;
        for (QAction *action : menu->actions())
            texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }

    // The option every new window takes its ribbon flag from.
    static void setShowRibbon(bool on) { Orvan::OrvanBase::AppEnv::instance()->setShowRibbon(on); }

    // The visible non-modal message box (the start-up questions), if any.
    static QMessageBox *visibleMessageBox()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (box && box->isVisible())
                return box;
        }
        return nullptr;
    }

private:
    SettingsSandbox m_sandbox;
    ProgramServices *m_services;
};

// Windows with the file commands too, and the program's native suffixes.
class FileCommandsFixture : public DocWindowFixture
{
public:
    FileCommandsFixture()
    {
        Orvan::DocMan::DocumentManager::registerKind();
        Orvan::DocMan::DocumentManagerSingleton::instance()->setDocumentSuffix(QStringLiteral("twvd"));
        Orvan::DocMan::DocumentManagerSingleton::instance()->setTemplateSuffix(QStringLiteral("twvt"));
    }
    ~FileCommandsFixture()
    {
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Documents);
    }

    // Runs the window's file command as its menu entry does; the test fails when the command
    // is missing or switched off.
    static void runCommand(Orvan::DocWindowMan::DocWindow *window, const char *name)
    {
        QAction *action = window->container()->documentManager()->action(QLatin1String(name));
        QVERIFY2(action, name);
        QVERIFY2(action->isEnabled(), name);
        action->trigger();
    }
};

} // namespace TestSupport
