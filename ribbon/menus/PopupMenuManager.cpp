/*
 * Builds the classic menu bar of a document window and hands out its drop-down menus by id, so
 * that other managers can fill them. A menu is made on its first request, whether that comes from
 * another manager or from the set-up, and both then share the one kept in m_menus. Set-up runs in
 * passes: pass 0 builds the bar in its fixed order, and pass 2 hides a Layers menu that has stayed
 * empty. In a ribbon window set-up does nothing.
 */
#include "ribbon/menus/PopupMenuManager.h"

#include "core/Enums.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/views/RibbonWindowIF.h"
#include "framework/views/ToolBarProvider.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace Orvan {
namespace PopupMenuMan {

namespace {

constexpr int kPopupMenuManagerCode = 1;
constexpr int kLayersMenuId = 11;

// title is the untranslated source text; setup() translates it when it builds the bar.
struct PopupMenuRow
{
    int id;
    const char *title;
};

// The bar's order, whatever order the managers first asked in.
const PopupMenuRow kPopupMenuRows[] = {
    {0, QT_TRANSLATE_NOOP("Orvan::PopupMenuMan::PopupMenuManager", "&File")},
    {1, QT_TRANSLATE_NOOP("Orvan::PopupMenuMan::PopupMenuManager", "&Edit")},
    {2, QT_TRANSLATE_NOOP("Orvan::PopupMenuMan::PopupMenuManager", "&View")},
    {8, QT_TRANSLATE_NOOP("Orvan::PopupMenuMan::PopupMenuManager", "&Idea")},
    {9, QT_TRANSLATE_NOOP("Orvan::PopupMenuMan::PopupMenuManager", "&Link")},
    {10, QT_TRANSLATE_NOOP("Orvan::PopupMenuMan::PopupMenuManager", "&Map")},
    {3, QT_TRANSLATE_NOOP("Orvan::PopupMenuMan::PopupMenuManager", "&Tools")},
    {11, QT_TRANSLATE_NOOP("Orvan::PopupMenuMan::PopupMenuManager", "&Layers")},
    {4, QT_TRANSLATE_NOOP("Orvan::PopupMenuMan::PopupMenuManager", "&Window")},
    {5, QT_TRANSLATE_NOOP("Orvan::PopupMenuMan::PopupMenuManager", "&Help")},
};

} // namespace

PopupMenuManager::PopupMenuManager(QObject *container)
    : Manager(kPopupMenuManagerCode, container)
{
    setObjectName(QStringLiteral("PopupMenuManager"));
}

PopupMenuManager::~PopupMenuManager()
{
    clearUI();
}

void PopupMenuManager::registerKind()
{
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::PopupMenus,
                                                  [](OrvanBase::Container *container) {
                                                      auto *manager = new PopupMenuManager(container);
                                                      container->setPopupMenuManager(manager);
                                                      return manager;
                                                  });
}

QString PopupMenuManager::name() const
{
    return tr("PopupMenuManager");
}

QMenuBar *PopupMenuManager::menuBar() const
{
    return m_menuBar.data();
}

bool PopupMenuManager::windowUsesRibbon() const
{
    OrvanBase::Container *owner = container();
    // A cast across types: the main window counts only if it also implements RibbonWindowIF.
    // Without a container or a window the answer is false.
    auto *ribbonWindow = owner ? dynamic_cast<OrvanBase::RibbonWindowIF *>(owner->mainWindow()) : nullptr;
    return ribbonWindow && ribbonWindow->isRibbonWindow();
}

QMenu *PopupMenuManager::menu(int id, QWidget *parent)
{
    if (windowUsesRibbon())
        return nullptr;
    auto found = m_menus.constFind(id);
    if (found != m_menus.constEnd())
        return found.value().data();
    // The parent counts only for a new menu; one found above keeps the parent of its first
    // request.
    if (!parent) {
        if (OrvanBase::Container *owner = container())
            parent = owner->mainWindow();
    }
    auto *created = new QMenu(parent);
    m_menus.insert(id, created);
    return created;
}

void PopupMenuManager::setup(int pass, QObject *window)
{
    if (!window || windowUsesRibbon())
        return;
    if (pass == 2) {
        // Every manager has placed its commands by now: the Layers menu, which only the
        // map's layer commands fill, stays out of the bar while it has none.
        QMenu *layers = m_menus.value(kLayersMenuId).data();
        if (layers && layers->actions().isEmpty())
            layers->menuAction()->setVisible(false);
        return;
    }
    if (pass != 0)
        return;
    // A start-up step, for developers: level Detail, shown in Messages only when asked.
    emitLogMessage(2, tr("Setting up menus..."));
    // Lets pending events run, so that the message just sent can be painted before the bar is
    // built.
    QCoreApplication::processEvents();
    auto *toolBars = OrvanBase::managerInterface<OrvanBase::ToolBarProvider>(container(),
                                                                             OrvanBase::ManagerKind::DockWidgets);
    QToolBar *menuToolBar = toolBars ? toolBars->toolBar(Global::Enums::ToolBarMenu, qobject_cast<QMainWindow *>(window))
                                     : nullptr;
    // Made without a parent, because addWidget() hands the bar to the tool bar. Without a tool bar
    // it stays unparented until clearUI() deletes it.
    m_menuBar = new QMenuBar(nullptr);
    m_menuBar->setObjectName(QStringLiteral("MenuBar"));
    if (menuToolBar)
        menuToolBar->addWidget(m_menuBar.data());
    for (const PopupMenuRow &row : kPopupMenuRows) {
        QMenu *entry = menu(row.id, m_menuBar.data());
        if (!entry)
            continue;
        QAction *action = m_menuBar->addMenu(entry);
        // The context must be the one given to QT_TRANSLATE_NOOP in the table, or no translation
        // is found.
        action->setText(QCoreApplication::translate("Orvan::PopupMenuMan::PopupMenuManager", row.title));
    }
}

void PopupMenuManager::clearUI()
{
    // The bar may have gone with its window already; m_menuBar is a QPointer and is null then.
    if (m_menuBar)
        m_menuBar->deleteLater();
    // Only the pointers are dropped; a menu goes with its parent widget. A request after this
    // makes a new menu.
    m_menus.clear();
}

void PopupMenuManager::connectDocumentLocks()
{
}

void PopupMenuManager::updateButtons()
{
}

} // namespace PopupMenuMan
} // namespace Orvan
