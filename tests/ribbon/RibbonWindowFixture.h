#pragma once

#include "app/docwindow/DocWindow.h"
#include "app/help/HelpManager.h"
#include "framework/icons/IconDatabases.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonBarParts.h"
#include "platform/ribbon/RibbonGroup.h"
#include "platform/ribbon/RibbonPage.h"
#include "ribbon/ribbon/RibbonManager.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/ribbon/FakeCommands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>

namespace TestSupport {

// Document windows with the shell's managers, the ribbon manager and, when a test names
// some, made-up commands of the managers still to come (registered in the camera manager's
// place). Icons come from the installed theme, as in the program.
class RibbonWindowFixture : public FileCommandsFixture
{
public:
    explicit RibbonWindowFixture(bool ribbon, const QVector<FakeCommands::Command> &fakes = {})
    {
        Orvan::RibbonMan::RibbonManager::registerKind();
        Orvan::HelpMan::HelpManager::registerKind();
        if (!fakes.isEmpty())
            FakeCommands::registerAs(Orvan::OrvanBase::ManagerKind::Camera, fakes);
        Orvan::IconDB::IconDatabases::createAll(Orvan::OrvanBase::AppEnv::instance()->iconSize());
        setShowRibbon(ribbon);
    }
    ~RibbonWindowFixture()
    {
        using Orvan::OrvanBase::ManagerKind;
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(ManagerKind::Ribbon);
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(ManagerKind::Help);
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(ManagerKind::Camera);
    }

    static Orvan::RibbonMan::RibbonManager *ribbonOf(Orvan::DocWindowMan::DocWindow *window)
    {
        return window->container()->ribbonManager();
    }
    static FakeCommands *fakesOf(Orvan::DocWindowMan::DocWindow *window)
    {
        return dynamic_cast<FakeCommands *>(
            Orvan::OrvanBase::managerOfKind(window->container(), Orvan::OrvanBase::ManagerKind::Camera));
    }
    // A registered command of the window.
    static QObject *command(Orvan::DocWindowMan::DocWindow *window, const QString &key)
    {
        return window->container()->registry()->objectByName(key);
    }

    // The tab a person clicks to bring the page up.
    static Orvan::RibbonKit::RibbonTabButton *tabOf(Orvan::RibbonKit::RibbonPage *page)
    {
        for (auto *tab : page->ribbonBar()->findChildren<Orvan::RibbonKit::RibbonTabButton *>()) {
            if (tab->page() == page)
                return tab;
        }
        return nullptr;
    }

    // A shown window with the keyboard, as a person has it.
    static Orvan::DocWindowMan::DocWindow *openActiveWindow()
    {
        Orvan::DocWindowMan::DocWindow *window = openWindow();
        window->activateWindow();
        // A window that never becomes active fails the key and click steps that follow.
        if (!QTest::qWaitForWindowActive(window))
            qWarning("The document window did not become active");
        return window;
    }

    // Runs the step on the next pop-up menu that opens (a menu's exec() does not return until
    // it closes), then lets the call that opens it go on.
    static void onNextPopup(std::function<void(QMenu *)> step)
    {
        auto *poll = new QTimer;
        poll->setInterval(5);
        QElapsedTimer waited;
        waited.start();
        QObject::connect(poll, &QTimer::timeout, poll, [poll, step, waited]() {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible()) {
                // No menu came: give up rather than act on a later one.
                if (waited.hasExpired(5000))
                    poll->deleteLater();
                return;
            }
            poll->stop();
            poll->deleteLater();
            step(menu);
        });
        poll->start();
    }
};

} // namespace TestSupport
