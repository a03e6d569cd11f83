/*
 * Creates the table commands of a window, puts them into its tool bar and menus, and forwards them
 * to the table view that has the focus. Setup runs in two passes, first creating the actions and
 * then placing them. Focus changes set m_currentView, and the view's signals, document locks and
 * view notifications lead to updateButtons, which asks the view what it can do and enables the
 * actions to match. A triggered action goes through liveView to the method of the same name on the
 * view. Views and widgets are held in QPointers, because others may destroy them first.
 */
#include "tables/manager/TableManager.h"

#include "core/Enums.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/MetaConnect.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/app/AppEnv.h"
#include "framework/views/RibbonWindowIF.h"
#include "framework/views/TableEditView.h"
#include "widgets/controls/ToolButtonMenu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

namespace Orvan {
namespace TableMan {

namespace {

constexpr int TableManagerCode = 24;
constexpr int EditMenuId = 1;
constexpr int TableRefsSettingsPage = 22;
const char CommandGroup[] = "tableman";

// A cast across to the interface: null for a null object and for an object that is not a table
// view, which is how the focus handlers filter what they are told.
TableEditView *tableViewOf(QObject *object)
{
    return dynamic_cast<TableEditView *>(object);
}

} // namespace

// The widget set exists from here until the members are destroyed, so the methods use m_widgets
// without a null test; the pointers inside it stay null until the first setup pass.
TableManager::TableManager(QObject *container)
    : Manager(TableManagerCode, container)
    , DocGuard(container, tr("TableManager"))
    , m_widgets(std::make_unique<TableManagerUIWidgets>())
{
    setObjectName(QStringLiteral("TableManager"));
}

TableManager::~TableManager()
{
    // Called in the destructor body, while m_widgets is still alive.
    clearUI();
}

void TableManager::registerKind()
{
    // The factory stores the new manager in its container as well as returning it, so the
    // container can reach it as its table manager.
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::Tables, [](OrvanBase::Container *container) {
        auto *manager = new TableManager(container);
        container->setTableManager(manager);
        return manager;
    });
}

QString TableManager::name() const
{
    return tr("TableManager");
}

bool TableManager::windowUsesRibbon() const
{
    OrvanBase::Container *owner = container();
    // The main window need not implement the ribbon interface; without a container, a window or
    // that interface the answer is false.
    auto *ribbonWindow = owner ? dynamic_cast<OrvanBase::RibbonWindowIF *>(owner->mainWindow()) : nullptr;
    return ribbonWindow && ribbonWindow->isRibbonWindow();
}

// --- set-up

void TableManager::setup(int pass, QObject *window)
{
    // Pass 0 has to come before pass 1, because placing needs the actions and the button that pass
    // 0 creates. Other pass numbers do nothing.
    if (!window)
        return;
    if (pass == 0)
        createCommands(window);
    else if (pass == 1)
        placeCommands(window);
}

// The name serves twice, as the key of the icon and as the id in the widget registry. The action
// gets no parent, so clearUI is what deletes it. Without an icon database the action simply has no
// icon.
QAction *TableManager::makeCommand(const QString &name, const QString &text, void (TableManager::*slot)())
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    auto *action = new QAction(icons ? icons->icon(name) : QIcon(), text, nullptr);
    connect(action, &QAction::triggered, this, slot);
    if (OrvanBase::Container *owner = container())
        owner->registry()->registerAction(action, QLatin1String(CommandGroup), name);
    return action;
}

void TableManager::createCommands(QObject *)
{
    TableManagerUIWidgets &w = *m_widgets;
    w.tableProperties = makeCommand(QStringLiteral("tableproperties"), tr("&Properties..."), &TableManager::tableProperties);
    w.cellProperties = makeCommand(QStringLiteral("tablecellproperties"), tr("&Format Cells..."),
                                   &TableManager::cellProperties);
    w.rowAdd = makeCommand(QStringLiteral("tablerowadd"), tr("&Insert Row"), &TableManager::addRow);
    w.rowRemove = makeCommand(QStringLiteral("tablerowremove"), tr("&Remove Row"), &TableManager::removeRow);
    w.columnAdd = makeCommand(QStringLiteral("tablecolumnadd"), tr("&Insert Column"), &TableManager::addColumn);
    w.columnRemove = makeCommand(QStringLiteral("tablecolumnremove"), tr("&Remove Column"), &TableManager::removeColumn);
    w.rowMoveUp = makeCommand(QStringLiteral("tablerowmoveup"), tr("&Move Row Up"), &TableManager::moveRowUp);
    w.rowMoveDown = makeCommand(QStringLiteral("tablerowmovedown"), tr("&Move Row Down"), &TableManager::moveRowDown);
    w.columnMoveLeft = makeCommand(QStringLiteral("tablecolumnmoveleft"), tr("&Move Column Left"),
                                   &TableManager::moveColumnLeft);
    w.columnMoveRight = makeCommand(QStringLiteral("tablecolumnmoveright"), tr("&Move Column Right"),
                                    &TableManager::moveColumnRight);
    // The style settings action is created for ribbon windows only; elsewhere w.styleSettings
    // stays null, which clearUI tolerates.
    if (windowUsesRibbon()) {
        IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
        auto *settings = new QAction(tr("Table Style Settings"), nullptr);
        if (icons)
            settings->setIcon(QIcon(icons->pixmap(QStringLiteral("tablesettings"))));
        connect(settings, &QAction::triggered, this, &TableManager::onTableStyleSettingsClicked);
        if (OrvanBase::Container *owner = container())
            owner->registry()->registerAction(settings, QLatin1String(CommandGroup), QStringLiteral("tablestylesettings"));
        w.styleSettings = settings;
    }
    w.button = new UIUtil::ToolButtonMenu(nullptr);
    w.button->setPopupMode(QToolButton::MenuButtonPopup);
    // setMenu does not take ownership, so the menu is made a child of the button and goes away
    // with it.
    w.button->setMenu(new QMenu(w.button));
    if (OrvanBase::Container *owner = container())
        owner->registry()->registerMenuButton(w.button, QLatin1String(CommandGroup), QStringLiteral("tablemenu"),
                                              tr("Table"));
    // With no focused table yet, this leaves the new commands disabled.
    updateButtons();
}

void TableManager::placeCommands(QObject *window)
{
    TableManagerUIWidgets &w = *m_widgets;
    // Without a button the first pass has not run, or the commands were already cleared, so there
    // is nothing to place.
    if (!w.button)
        return;
    if (QToolBar *tools = OrvanBase::windowToolBar(container(), Global::Enums::ToolBarTable, window)) {
        tools->addAction(w.tableProperties);
        tools->addAction(w.cellProperties);
        // addWidget gives the button to the tool bar. If the bar is destroyed first the button
        // goes with it, and the QPointer turns null so that clearUI does not delete it twice.
        tools->addWidget(w.button);
    }
    // The same eight actions go into the button's menu and into the Edit submenu, so enabling or
    // disabling an action shows in both places.
    const QList<QAction *> rowsAndColumns{w.rowAdd.data(),    w.rowRemove.data(),      w.columnAdd.data(),
                                          w.columnRemove.data(), w.rowMoveUp.data(),   w.rowMoveDown.data(),
                                          w.columnMoveLeft.data(), w.columnMoveRight.data()};
    // The button is filled also where no Edit menu exists: the ribbon shows it.
    w.button->menu()->addActions(rowsAndColumns);
    // Gives the button an entry to show even when the selection allows nothing; updateButtons then
    // picks a better one if it can.
    w.button->setDefaultAction(w.rowAdd);
    updateButtons();
    QMenu *editMenu = OrvanBase::windowMenu(container(), EditMenuId, window);
    if (!editMenu)
        return;
    auto *tableMenu = new QMenu(tr("&Table"), editMenu);
    tableMenu->addAction(w.tableProperties);
    tableMenu->addAction(w.cellProperties);
    tableMenu->addActions(rowsAndColumns);
    // The separator sets the submenu apart from existing entries and would be pointless at the top
    // of an empty menu.
    if (!editMenu->actions().isEmpty())
        editMenu->addSeparator();
    editMenu->addMenu(tableMenu);
}

void TableManager::connectDocumentLocks()
{
    OrvanBase::followDocumentLocks(container(), this);
    // The unique connection keeps a repeated call from delivering the signal twice.
    connect(OrvanBase::AppEnv::instance(), qOverload<int>(&OrvanBase::AppEnv::variableChanged), this,
            &TableManager::variableChanged, Qt::UniqueConnection);
}

void TableManager::clearUI()
{
    // Can be called repeatedly: each QPointer turns null once its object is deleted, and deleting
    // null does nothing. The destructor relies on this when the window was cleared before.
    TableManagerUIWidgets &w = *m_widgets;
    for (QAction *command : {w.rowAdd.data(), w.rowRemove.data(), w.columnAdd.data(), w.columnRemove.data(),
                             w.rowMoveUp.data(), w.rowMoveDown.data(), w.columnMoveLeft.data(),
                             w.columnMoveRight.data(), w.cellProperties.data(), w.tableProperties.data(),
                             w.styleSettings.data()})
        delete command;
    delete w.button.data();
}

void TableManager::variableChanged(int) {}

void TableManager::docLocked(const QString &name)
{
    // A lock taken under this manager's own guard name changes nothing for the buttons, because
    // updateButtons lets its own lock through. Only locks of other holders need a refresh.
    if (name != guardName())
        updateButtons();
}

void TableManager::docUnlocked(const QString &name)
{
    if (name != guardName())
        updateButtons();
}

// --- following the focused table

TableEditView *TableManager::liveView() const
{
    // The view is stored as a QObject because QPointer can follow only those, and is cast back to
    // the interface at each use. A destroyed view gives null.
    return m_currentView ? tableViewOf(m_currentView.data()) : nullptr;
}

void TableManager::updateButtons()
{
    updateButtons(liveView(), m_widgets.get());
}

// Works on the view and widget set it is given, so a caller can pass a null view to disable the
// ten table commands whatever m_currentView holds. The style settings action is not touched.
void TableManager::updateButtons(TableEditView *view, TableManagerUIWidgets *widgets)
{
    if (!widgets)
        return;
    // Everything starts as not allowed, which is the result for a missing view or a document
    // locked by another holder; the view is not even asked then.
    bool can[10] = {};
    if (view && (!isDocLocked() || isDocLockedByThis())) {
        can[0] = view->canAddRow();
        can[1] = view->canRemoveRow();
        can[2] = view->canMoveRowUp();
        can[3] = view->canMoveRowDown();
        can[4] = view->canAddColumn();
        can[5] = view->canRemoveColumn();
        can[6] = view->canMoveColumnLeft();
        can[7] = view->canMoveColumnRight();
        can[8] = view->canCellProperties();
        can[9] = view->canTableProperties();
    }
    // The order must match the slots of can[] above, where the row moves come before the column
    // commands. It differs from the order of the fields in TableManagerUIWidgets, so a new command
    // needs its place in both arrays and in the loop's count.
    const QPointer<QAction> commands[10] = {widgets->rowAdd,         widgets->rowRemove,      widgets->rowMoveUp,
                                            widgets->rowMoveDown,    widgets->columnAdd,      widgets->columnRemove,
                                            widgets->columnMoveLeft, widgets->columnMoveRight, widgets->cellProperties,
                                            widgets->tableProperties};
    for (int i = 0; i < 10; ++i) {
        if (commands[i])
            commands[i]->setEnabled(can[i]);
    }
    if (!widgets->button)
        return;
    // The button offers what the selection asks for most; with nothing to offer it keeps its entry.
    if (can[0])
        widgets->button->setDefaultAction(widgets->rowAdd);
    else if (can[4])
        widgets->button->setDefaultAction(widgets->columnAdd);
    else if (can[1])
        widgets->button->setDefaultAction(widgets->rowRemove);
    else if (can[5])
        widgets->button->setDefaultAction(widgets->columnRemove);
}

void TableManager::releaseCurrentView()
{
    // Cuts all connections from the old view to this manager, so a table that is no longer current
    // cannot trigger refreshes.
    if (m_currentView)
        disconnect(m_currentView.data(), nullptr, this, nullptr);
    m_currentView = nullptr;
}

void TableManager::onObjectFocusActivated(QObject *object)
{
    Manager::onObjectFocusActivated(object);
    // Focus moving to something other than a table keeps the last view unless that view is
    // reported as deactivated. The test for the same object avoids connecting its signals a second
    // time.
    if (!object || !tableViewOf(object) || object == m_currentView)
        return;
    releaseCurrentView();
    // Connected by name because the interface pointer is no QObject with known signals. The empty
    // parentheses select the slot without arguments, which reads the current view itself.
    OrvanBase::connectByName(object, "selectionChanged()", this, "updateButtons()");
    OrvanBase::connectByName(object, "stateChanged()", this, "updateButtons()");
    m_currentView = object;
    updateButtons();
}

void TableManager::onObjectFocusDeactivated(QObject *object)
{
    Manager::onObjectFocusDeactivated(object);
    if (!object || !tableViewOf(object))
        return;
    // After the view is dropped, the refresh below finds none and disables the table commands
    // until a table view gains the focus again.
    disconnect(object, nullptr, this, nullptr);
    m_currentView = nullptr;
    updateButtons();
}

void TableManager::viewChanged(QObject *view)
{
    if (view == m_currentView.data())
        updateButtons();
}

void TableManager::viewRemoved(QObject *view)
{
    // Passes null instead of calling the plain updateButtons, so a view on its way out is not
    // asked what it can do.
    if (view == m_currentView.data())
        updateButtons(nullptr, m_widgets.get());
}

// --- commands

#define TW_TABLE_COMMAND(operation)                                                                                    \
    void TableManager::operation()                                                                                     \
    {                                                                                                                  \
        if (TableEditView *view = liveView())                                                                          \
            view->operation();                                                                                         \
    }

// Each line defines a slot that calls the method of the same name on TableEditView, so the two
// names have to stay equal. Without a live view the slot does nothing. Whether the operation is
// allowed is not tested again here; that rests on the enabled state and on the view.
TW_TABLE_COMMAND(addRow)
TW_TABLE_COMMAND(removeRow)
TW_TABLE_COMMAND(moveRowUp)
TW_TABLE_COMMAND(moveRowDown)
TW_TABLE_COMMAND(addColumn)
TW_TABLE_COMMAND(removeColumn)
TW_TABLE_COMMAND(moveColumnLeft)
TW_TABLE_COMMAND(moveColumnRight)
TW_TABLE_COMMAND(cellProperties)
TW_TABLE_COMMAND(tableProperties)

#undef TW_TABLE_COMMAND

void TableManager::onTableStyleSettingsClicked()
{
    // The settings manager is called by method name, which spares a dependency on its class. The
    // name and the argument types int, bool, int are matched at run time, so a change on the other
    // side would not show up when compiling.
    QObject *settings = OrvanBase::managerOfKind(container(), OrvanBase::ManagerKind::Settings);
    if (settings)
        QMetaObject::invokeMethod(settings, "launchSettings", Q_ARG(int, TableRefsSettingsPage), Q_ARG(bool, false),
                                  Q_ARG(int, -1));
}

} // namespace TableMan
} // namespace Orvan
