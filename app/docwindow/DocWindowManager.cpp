/*
 * Builds the commands for closing a window, opening a further one, full screen and the map, text
 * and split views, puts them into menus, tool bars and the ribbon's status bar, and acts on the
 * container's document window when they are triggered. setup runs in passes: pass 0 makes the
 * actions, and passes 1 and 2 look them up by name, so the order matters. A view command fetches
 * the window through currentDocWindow, changes it and calls updateButtons, which reads the
 * window's state back into the shared actions. The window lists come from
 * DocWindowManagerSingleton rather than from the container.
 */
#include "app/docwindow/DocWindowManager.h"

#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "core/Enums.h"
#include "core/Exception.h"
#include "document/model/DocumentObj.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "framework/options/OptionsSignaller.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "framework/views/PopupMenuProvider.h"
#include "framework/views/ToolBarProvider.h"
#include "platform/ribbon/RibbonStatusBar.h"
#include "widgets/ProgramOptions.h"
#include "widgets/controls/ToolButtonMenu.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QMenu>
#include <QToolBar>
#include <QUuid>

namespace Orvan {
namespace DocWindowMan {

namespace {

constexpr int kDocWindowManagerCode = 3;
const char kDocWindowManagerGroup[] = "docwindowman";

// Ids understood by the popup menu provider, so they must agree with its numbering and cannot be
// changed here alone.
enum PopupMenuIds { FileMenuId = 0, ViewMenuId = 2, WindowMenuId = 4 };

// The split-view commands by splitter layout (0 to 3).
const char *const kSplitActionNames[] = {"splitviewhormt", "splitviewhortm", "splitviewvermt", "splitviewvertm"};

bool docWindowFeatureOn(int feature)
{
    return FeatureMan::FeatureManager::isEnabled(feature);
}

QIcon docWindowIcon(const QString &name)
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    // An empty name gives a null icon, which lets a command such as full screen be made without
    // one.
    return icons && !name.isEmpty() ? icons->icon(name) : QIcon();
}

// Takes the entry out of the menu, and the separator before it when nothing but another
// separator or the menu's end would follow that one.
void removeMenuEntry(QMenu *menu, QAction *entry)
{
    const QList<QAction *> entries = menu->actions();
    const int at = entries.indexOf(entry);
    // A null entry, from a command that was not made, is not found either, so callers need not
    // test for it.
    if (at < 0)
        return;
    menu->removeAction(entry);
    // entries was copied before the removal, so at still points to the old neighbours. In [A,
    // separator, entry, separator, B] at is 2: entry 3 is a separator, so the one at 1 goes as
    // well and [A, separator, B] is left. In [A, separator, entry, B] the separator stays, as it
    // still divides A from B.
    const bool lastInGroup = at + 1 == entries.size() || entries.at(at + 1)->isSeparator();
    if (at > 0 && entries.at(at - 1)->isSeparator() && lastInGroup)
        menu->removeAction(entries.at(at - 1));
}

} // namespace

DocWindowManager::DocWindowManager(QObject *container)
    : Manager(kDocWindowManagerCode, container)
{
    setObjectName(QStringLiteral("DocWindowManager"));
}

DocWindowManager::~DocWindowManager()
{
    // The actions are made without a parent, so no parent object would delete them.
    clearUI();
}

void DocWindowManager::registerKind()
{
    // Registers a factory, not a manager: one is made when the table runs the function, which also
    // hands it to the container so that the container can find it again.
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::DocWindows,
                                                  [](OrvanBase::Container *container) {
                                                      auto *manager = new DocWindowManager(container);
                                                      container->setDocWindowManager(manager);
                                                      return manager;
                                                  });
}

QString DocWindowManager::name() const
{
    return tr("DocWindowManager");
}

void DocWindowManager::registerDocViewFrameCreator(const QString &name, DocViewFrameCreator *creator)
{
    // Registering a name a second time replaces its creator. clearUI does not delete the creators,
    // so their lifetime is not managed there.
    m_creators.insert(name, creator);
}

DocViewFrameCreator *DocWindowManager::docViewFrameCreator(const QString &name) const
{
    return m_creators.value(name, nullptr);
}

QAction *DocWindowManager::action(const QString &name) const
{
    // Null for a name that was not made, such as fullscreen with its feature off, and for an
    // action deleted elsewhere, as the map holds guarded pointers. New callers have to allow for
    // null.
    return m_actions.value(name).data();
}

UIUtil::ToolButtonMenu *DocWindowManager::splitViewButton() const
{
    return m_splitViewButton.data();
}

QAction *DocWindowManager::splitAction(int layout) const
{
    // The name table ends at layout 3. TextOnly (4) and MapOnly (5) have no split command and
    // would index past it, so they give null.
    if (layout < DocWindow::MapText || layout > DocWindow::TextOverMap)
        return nullptr;
    return action(QLatin1String(kSplitActionNames[layout]));
}

DocWindow *DocWindowManager::currentDocWindow() const
{
    OrvanBase::Container *owner = container();
    // The cast gives null for a missing window and also for one of another class, so the single
    // null test in the callers covers both.
    return owner ? qobject_cast<DocWindow *>(owner->docWindow()) : nullptr;
}

DocViewFrame *DocWindowManager::currentDocViewFrame() const
{
    DocWindow *window = currentDocWindow();
    return window ? window->activeViewFrame() : nullptr;
}

bool DocWindowManager::isTextViewVisible() const
{
    DocWindow *window = currentDocWindow();
    return window && window->isTextViewVisible();
}

int DocWindowManager::docWindowCount() const
{
    return DocWindowManagerSingleton::instance()->docWindowCount();
}

// Makes a command and enters it under one name in three places: as its object name, as the key for
// action() and in the container's registry. Renaming a command therefore means changing its
// lookups too. The action gets no parent; m_actions keeps hold of it until clearUI deletes it.
QAction *DocWindowManager::makeAction(const QString &name, const QString &icon, const QString &text,
                                      const QString &toolTip, const QString &whatsThis, bool checkable)
{
    auto *command = new QAction(docWindowIcon(icon), text, nullptr);
    command->setObjectName(name);
    if (!toolTip.isEmpty())
        command->setToolTip(toolTip);
    if (!whatsThis.isEmpty())
        command->setWhatsThis(whatsThis);
    command->setCheckable(checkable);
    m_actions.insert(name, command);
    if (OrvanBase::Container *owner = container())
        owner->registry()->registerAction(command, QLatin1String(kDocWindowManagerGroup), name);
    return command;
}

// Pass 0 makes the commands, pass 1 places them and pass 2 adds Quit to the File menu. Quit has a
// pass of its own so that whatever has gone into the menu by then stands above it. Other pass
// numbers do nothing.
void DocWindowManager::setup(int pass, QObject *window)
{
    if (!window)
        return;
    if (pass == 0) {
        createCommands(window);
    } else if (pass == 1) {
        placeCommands(window);
    } else if (pass == 2) {
        auto *menus = OrvanBase::managerInterface<OrvanBase::PopupMenuProvider>(container(),
                                                                                OrvanBase::ManagerKind::PopupMenus);
        QMenu *fileMenu = menus ? menus->menu(FileMenuId, qobject_cast<QWidget *>(window)) : nullptr;
        if (fileMenu && action(QStringLiteral("quit"))) {
            if (!fileMenu->actions().isEmpty())
                fileMenu->addSeparator();
            fileMenu->addAction(action(QStringLiteral("quit")));
        }
    }
}

void DocWindowManager::createCommands(QObject *window)
{
    auto *docWindow = qobject_cast<DocWindow *>(window);
    // A window that is not a DocWindow counts as one without a ribbon.
    const bool ribbon = docWindow && docWindow->isRibbonWindow();

    QAction *close = makeAction(QStringLiteral("fileclose"), QStringLiteral("close"), tr("&Close"), QString(),
                                QString(), false);
    // The key goes through tr, with a hint for translators, so a translation can choose another
    // shortcut.
    close->setShortcut(QKeySequence(tr("Ctrl+W", "File|Close")));
    connect(close, &QAction::triggered, this, &DocWindowManager::closeWindow);

    QAction *text = makeAction(QStringLiteral("textview"), QStringLiteral("textview"), tr("&Text"),
                               tr("Click to show the text for the active document."),
                               tr("Show text view for the active document."), true);
    // The view commands use triggered, which setChecked does not emit. updateButtons can therefore
    // set their marks without running these slots again.
    connect(text, &QAction::triggered, this, &DocWindowManager::showTextView);
    QAction *map = makeAction(QStringLiteral("mindmapview"), QStringLiteral("mindmapview"), tr("&Map"),
                              tr("Click to show the idea map for the active document."),
                              tr("Show idea map for the active document."), true);
    connect(map, &QAction::triggered, this, &DocWindowManager::showMindmapView);

    // Without a ribbon the window is the button's parent; with one the button starts with none.
    // Either may end its life first, so clearUI deletes it through a guarded pointer.
    m_splitViewButton = new UIUtil::ToolButtonMenu(ribbon ? nullptr : qobject_cast<QWidget *>(window));
    m_splitViewButton->setObjectName(QStringLiteral("splitviewmenu"));
    if (OrvanBase::Container *owner = container())
        owner->registry()->registerToolButtonMenu(m_splitViewButton.data(), QLatin1String(kDocWindowManagerGroup),
                                                  QStringLiteral("splitviewmenu"), tr("Split View Menu"));

    // Four buttons side by side in the status bar: each tip tells which arrangement it shows.
    const QString horMTText = tr("Show split view with idea map on the left and the text view on the right.");
    const QString horTMText = tr("Show split view with text view on the left and the idea map on the right.");
    const QString verMTText = tr("Show split view with idea map above the text view.");
    const QString verTMText = tr("Show split view with text view above the idea map.");
    QAction *horMT = makeAction(QLatin1String(kSplitActionNames[0]), QStringLiteral("splitviewhormt"), tr("&Map|Text"),
                                horMTText, horMTText, true);
    QAction *horTM = makeAction(QLatin1String(kSplitActionNames[1]), QStringLiteral("splitviewhortm"), tr("&Text|Map"),
                                horTMText, horTMText, true);
    QAction *verMT = makeAction(QLatin1String(kSplitActionNames[2]), QStringLiteral("splitviewvermt"), tr("M&ap/Text"),
                                verMTText, verMTText, true);
    QAction *verTM = makeAction(QLatin1String(kSplitActionNames[3]), QStringLiteral("splitviewvertm"), tr("T&ext/Map"),
                                verTMText, verTMText, true);
    for (QAction *split : {horMT, horTM, verMT, verTM})
        split->disconnect(this);
    connect(horMT, &QAction::triggered, this, &DocWindowManager::showSplitViewHorMT);
    connect(horTM, &QAction::triggered, this, &DocWindowManager::showSplitViewHorTM);
    connect(verMT, &QAction::triggered, this, &DocWindowManager::showSplitViewVerMT);
    connect(verTM, &QAction::triggered, this, &DocWindowManager::showSplitViewVerTM);

    if (docWindowFeatureOn(FeatureMan::FullScreen)) {
        QAction *full = makeAction(QStringLiteral("fullscreen"), QString(), tr("Full &Screen"), QString(), QString(),
                                   true);
        // The command exists but starts hidden in a ribbon window or when the option is off.
        // addFullScreenAction goes by this visibility when it fills a context menu.
        full->setVisible(OrvanWidgets::programOptions()->enableFullScreen() && !ribbon);
        if (OptionsUI::OptionsSignaller *signaller = OrvanWidgets::programOptionsSignaller())
            connect(signaller, &OptionsUI::OptionsSignaller::enableFullScreenChanged, full, &QAction::setVisible);
        // toggled, unlike triggered, also fires when code calls setChecked. That is why
        // updateButtons and addFullScreenAction block the action's signals while they copy the
        // window's state into it; otherwise showing the state would call setFullScreen on the
        // window.
        connect(full, &QAction::toggled, this, &DocWindowManager::setFullScreen);
    }

    QAction *quit = makeAction(QStringLiteral("quit"), QStringLiteral("quit"), tr("&Quit"), tr("Quit the program."),
                               tr("Quit the program."), false);
    quit->setShortcut(QKeySequence(tr("Ctrl+Q", "File|Quit")));
    // Quit goes straight to the singleton, so it does not depend on this container having a
    // window.
    connect(quit, &QAction::triggered, DocWindowManagerSingleton::instance(), &DocWindowManagerSingleton::handleQuit);

    QAction *another = makeAction(QStringLiteral("newwindow"), QStringLiteral("newwindow"), tr("New &Window"),
                                  tr("Create another window on the same document."),
                                  tr("Click to create another window on the same document."), false);
    connect(another, &QAction::triggered, this, &DocWindowManager::addWindow);

    // The ribbon has no Window menu: its View page lists the windows under a button instead.
    if (ribbon) {
        m_switchWindowsMenu = new QMenu(tr("S&witch Windows"), qobject_cast<QWidget *>(window));
        m_switchWindowsMenu->setIcon(docWindowIcon(QStringLiteral("switchwindows")));
        m_switchWindowsMenu->menuAction()->setToolTip(tr("Switch to another open window."));
        // Refilled at each opening, so the list shows the windows open at that moment. The window
        // owns the menu; passing this as the context ends the connection if the manager is
        // destroyed first.
        connect(m_switchWindowsMenu.data(), &QMenu::aboutToShow, this, [this] {
            m_switchWindowsMenu->clear();
            fillWindowsMenu(m_switchWindowsMenu.data());
        });
        if (OrvanBase::Container *owner = container())
            owner->registry()->registerMenu(m_switchWindowsMenu.data(), QLatin1String(kDocWindowManagerGroup),
                                            QStringLiteral("switchwindows"));
    }

    // The window's own shortcuts work whether or not a menu shows the commands.
    if (auto *widget = qobject_cast<QWidget *>(window))
        widget->addActions({close, quit});

    // Has to follow the making of the split actions, as it picks one of them as the button's
    // default.
    updateSplitViewButton(qobject_cast<QWidget *>(window));
}

// Puts the actions from pass 0 into the status bar, menus and tool bar. They are the same QAction
// objects everywhere, so one setChecked or setEnabled in updateButtons shows in each place. A
// provider that is missing leaves its menu or bar null, and the steps that need it are passed
// over.
void DocWindowManager::placeCommands(QObject *window)
{
    auto *docWindow = qobject_cast<DocWindow *>(window);
    auto *widget = qobject_cast<QWidget *>(window);
    QAction *text = action(QStringLiteral("textview"));
    QAction *map = action(QStringLiteral("mindmapview"));
    const QList<QAction *> splits = {splitAction(0), splitAction(1), splitAction(2), splitAction(3)};

    if (docWindow && docWindow->isRibbonWindow()) {
        auto *bar = qobject_cast<RibbonKit::RibbonStatusBar *>(docWindow->statusBar());
        // A status bar of another class fails the cast above and is replaced, because the switch
        // group is built for a RibbonStatusBar.
        if (!bar) {
            bar = new RibbonKit::RibbonStatusBar(docWindow);
            docWindow->setStatusBar(bar);
        }
        auto *group = new RibbonKit::RibbonStatusBarSwitchGroup(bar);
        group->addActions({map, text});
        group->addActions(splits);
        bar->addPermanentWidget(group, 0);
    }

    auto *menus = OrvanBase::managerInterface<OrvanBase::PopupMenuProvider>(container(),
                                                                            OrvanBase::ManagerKind::PopupMenus);
    if (QMenu *fileMenu = menus ? menus->menu(FileMenuId, widget) : nullptr) {
        // A separator goes in only when something stands above it, so the menu does not begin with
        // one. The View menu below follows the same rule.
        if (!fileMenu->actions().isEmpty())
            fileMenu->addSeparator();
        fileMenu->addAction(action(QStringLiteral("fileclose")));
    }

    QMenu *viewMenu = menus ? menus->menu(ViewMenuId, widget) : nullptr;
    auto *toolBars = OrvanBase::managerInterface<OrvanBase::ToolBarProvider>(container(),
                                                                             OrvanBase::ManagerKind::DockWidgets);
    QToolBar *viewBar = toolBars ? toolBars->toolBar(Global::Enums::ToolBarView, qobject_cast<QMainWindow *>(window))
                                 : nullptr;
    if (viewMenu)
        m_showMenu = new QMenu(widget);
    QMenu *buttonMenu = m_splitViewButton ? m_splitViewButton->menu() : nullptr;

    // With separate buttons, Text and Map stand in the tool bar beside the split button, whose own
    // menu then holds just the four split layouts. Without them the bar gets the split button
    // alone, and its menu starts with Map and Text. The Show menu offers all six in both cases.
    if (docWindowFeatureOn(FeatureMan::SeparateMindmapAndTextViewButtons)) {
        if (m_showMenu)
            m_showMenu->addActions({text, map});
        if (viewBar) {
            viewBar->addActions({text, map});
            if (m_splitViewButton)
                viewBar->addWidget(m_splitViewButton.data());
        }
    } else {
        if (viewBar && m_splitViewButton)
            viewBar->addWidget(m_splitViewButton.data());
        if (buttonMenu)
            buttonMenu->addActions({map, text});
        if (m_showMenu)
            m_showMenu->addActions({text, map});
    }
    if (buttonMenu)
        buttonMenu->addActions(splits);
    if (m_showMenu)
        m_showMenu->addActions(splits);

    if (viewMenu) {
        if (QAction *full = action(QStringLiteral("fullscreen"))) {
            if (!viewMenu->actions().isEmpty())
                viewMenu->addSeparator();
            viewMenu->addAction(full);
        }
        if (!viewMenu->actions().isEmpty())
            viewMenu->addSeparator();
        // m_showMenu was made above under the same test of viewMenu, so it exists here. It was
        // filled before this point but becomes reachable only now.
        m_showMenu->setTitle(tr("&Show"));
        viewMenu->addMenu(m_showMenu.data());
    }

    m_windowMenu = menus ? menus->menu(WindowMenuId, widget) : nullptr;
    // Should the same menu be given again in a later run, the unique connection keeps one opening
    // from rebuilding the list twice.
    if (m_windowMenu)
        connect(m_windowMenu.data(), &QMenu::aboutToShow, this, &DocWindowManager::windowsMenuAboutToShow,
                Qt::UniqueConnection);
}

void DocWindowManager::newWindow(QObject *window)
{
    Manager::newWindow(window);
    // Dragging the splitter can change which views are shown without any command being used, so
    // the marks and the split button must follow that signal too.
    if (auto *docWindow = qobject_cast<DocWindow *>(window))
        connect(docWindow, &DocWindow::splitterMoved, this, &DocWindowManager::updateButtons, Qt::UniqueConnection);
}

void DocWindowManager::clearUI()
{
    // These are guarded pointers: an object that went earlier with its window or menu reads as
    // null, and deleting null does nothing. A deleted QAction takes itself out of the menus and
    // bars that show it.
    for (const QPointer<QAction> &command : qAsConst(m_actions))
        delete command.data();
    m_actions.clear();
    delete m_splitViewButton.data();
    delete m_windowMenu.data();
    delete m_showMenu.data();
}

void DocWindowManager::connectDocumentLocks()
{
}

void DocWindowManager::updateSplitViewButton(QWidget *widget)
{
    if (!m_splitViewButton || !widget)
        return;
    // Only the button's default action is chosen here; the window's layout stays as it is. 800
    // wide by 1000 high gives MapOverText, while 1000 by 1000 is not narrower than high and gives
    // MapText.
    QAction *preferred = splitAction(widget->width() < widget->height() ? DocWindow::MapOverText : DocWindow::MapText);
    if (preferred)
        m_splitViewButton->setDefaultAction(preferred);
}

void DocWindowManager::showSplitView()
{
    if (DocWindow *window = currentDocWindow())
        window->splitEvenly();
    // Runs even when there is no window, so that the window commands are disabled then.
    updateButtons();
}

// Brings the commands in line with the window in stages: the split button's default action, then
// what is enabled, then the check marks. Without a window it stops after disabling, and before the
// window has view frames it leaves the view marks alone.
void DocWindowManager::updateButtons()
{
    DocWindow *window = currentDocWindow();
    const bool enabled = window != nullptr;
    QAction *text = action(QStringLiteral("textview"));
    QAction *map = action(QStringLiteral("mindmapview"));
    if (window && m_splitViewButton) {
        const int layout = window->splitterLayout();
        const bool separateButtons = docWindowFeatureOn(FeatureMan::SeparateMindmapAndTextViewButtons);
        // Null when one view fills the window, as layouts 4 and 5 have no split command. If Text
        // and Map have no buttons of their own, the split button then offers the other view:
        // TextOnly gives map, MapOnly gives text. With separate buttons preferred stays null and
        // the button keeps its last default.
        QAction *preferred = splitAction(layout);
        if (layout == DocWindow::TextOnly && !separateButtons)
            preferred = map;
        else if (layout == DocWindow::MapOnly && !separateButtons)
            preferred = text;
        if (preferred)
            m_splitViewButton->setDefaultAction(preferred);
    }
    // Quit and New Window are not in this list and keep their state. The lookup is tested because
    // fullscreen is not made when its feature is off.
    for (const char *name : {"textview", "mindmapview", "fileclose", "fullscreen"}) {
        if (QAction *command = action(QLatin1String(name)))
            command->setEnabled(enabled);
    }
    if (m_splitViewButton)
        m_splitViewButton->setEnabled(enabled);
    if (!window)
        return;
    if (QAction *full = action(QStringLiteral("fullscreen"))) {
        const QSignalBlocker quiet(full);
        full->setChecked(window->fullScreen());
    }
    if (window->viewFrames().isEmpty())
        return;
    if (map)
        map->setChecked(window->isOneViewFullSize());
    if (text)
        text->setChecked(window->isTextViewFullSize());
    for (int layout = DocWindow::MapText; layout <= DocWindow::TextOverMap; ++layout) {
        if (QAction *split = splitAction(layout))
            split->setChecked(window->isSplitLayoutShown(layout));
    }
}

// The answer tells whether the feature is on, not whether an entry was added: a hidden command or
// a null menu can still give true. The mark is brought up to date first, so the menu opens with
// the window's present state.
bool DocWindowManager::addFullScreenAction(DocViewFrame *, QMenu *menu, bool)
{
    QAction *full = action(QStringLiteral("fullscreen"));
    if (full && full->isVisible() && menu) {
        if (DocWindow *window = currentDocWindow()) {
            const QSignalBlocker quiet(full);
            full->setChecked(window->fullScreen());
        }
        if (!menu->actions().isEmpty())
            menu->addSeparator();
        menu->addAction(full);
    }
    return docWindowFeatureOn(FeatureMan::FullScreen);
}

void DocWindowManager::addWindowMenuEntries(DocViewFrame *, QMenu *menu)
{
    DocWindow *window = currentDocWindow();
    if (!window || !menu)
        return;
    // Takes back what addFullScreenAction put in, its separator included, when the window is
    // already in full screen. This comes before the window appends its entries, while the command
    // can still be the last in the menu.
    if (window->fullScreen())
        removeMenuEntry(menu, action(QStringLiteral("fullscreen")));
    window->addContextMenuEntries(menu);
}

// Fills both the Window menu and the ribbon's Switch Windows menu. It only appends, so the caller
// clears the menu first. The fixed entries call their own slots; the window entries carry an id
// and are handled together by menuActionTriggered.
void DocWindowManager::fillWindowsMenu(QMenu *menu)
{
    if (!menu)
        return;
    DocWindow *current = currentDocWindow();
    menu->addAction(tr("M&inimize"), this, &DocWindowManager::minimizeMainWindow);
    // The wording is settled when the menu is filled, which is soon enough because it is refilled
    // at each opening. toggleMaximizeMainWindow tests the state again when chosen.
    menu->addAction(current && current->isMaximized() ? tr("R&estore") : tr("M&aximize"), this,
                    &DocWindowManager::toggleMaximizeMainWindow);
    menu->addSeparator();
    if (docWindowFeatureOn(FeatureMan::MultipleWindows)) {
        menu->addAction(tr("N&ew Window"), this, &DocWindowManager::addWindow);
        menu->addSeparator();
    }
    // Clearing a menu removes its entries but not this connection. Without the unique flag the
    // third opening would leave three connections, and one choice would run menuActionTriggered
    // three times.
    connect(menu, &QMenu::triggered, this, &DocWindowManager::menuActionTriggered, Qt::UniqueConnection);
    // Each window by its file's name, numbered for the keyboard, with the whole path in its
    // tip: a path would run the menu off the screen. An untitled document goes by its
    // caption, as its window's title does.
    menu->setToolTipsVisible(true);
    int number = 0;
    for (DocWindow *window : DocWindowManagerSingleton::instance()->docWindows()) {
        DocLib::Doc *doc = window->document();
        const QString fileName = doc ? doc->fileName() : QString();
        const QString caption = doc ? doc->caption() : window->windowTitle();
        QString name = fileName.isEmpty() ? caption : QFileInfo(fileName).fileName();
        // Qt reads a single & in menu text as the mark of a shortcut key. "R&D" becomes "R&&D" and
        // shows as "R&D".
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        ++number;
        // Windows 1 to 9 get their digit as the key, so the third reads "&3 Plan"; from the tenth
        // on the name stands alone, since the key is a single character. The name is filled in
        // last, so a "%1" inside it is not replaced.
        QAction *entry = menu->addAction(number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(name) : name);
        entry->setToolTip(fileName.isEmpty() ? caption : QDir::toNativeSeparators(fileName));
        entry->setCheckable(true);
        // The entry carries the window's id rather than a pointer, so a window closed in the
        // meantime is simply not found.
        entry->setData(window->id());
        entry->setChecked(QApplication::activeWindow() == window);
    }
}

void DocWindowManager::menuActionTriggered(QAction *chosen)
{
    // The menu's signal also reports Minimize, Maximize and New Window. They carry no id and are
    // left to their own slots here.
    if (!chosen || chosen->data().userType() != qMetaTypeId<QUuid>())
        return;
    const QUuid id = chosen->data().toUuid();
    DocWindowManagerSingleton *registry = DocWindowManagerSingleton::instance();
    for (DocWindow *window : registry->docWindows()) {
        if (window->id() != id)
            continue;
        // The order matters: the floating windows of the window being left go down before the
        // chosen window and its own floating windows come up, so they do not stay on top of it.
        DocWindow *active = registry->activeDocWindow();
        if (active && active != window)
            active->lowerFloatingWindows();
        // show alone does not bring a minimized window back, so its state is changed first.
        if (window->isMinimized())
            window->showNormal();
        window->show();
        window->raise();
        window->raiseFloatingWindows();
        window->activateWindow();
        window->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void DocWindowManager::setFullScreen(bool on)
{
    if (DocWindow *window = currentDocWindow())
        window->setFullScreen(on);
}

void DocWindowManager::refreshCurrentView()
{
    if (DocWindow *window = currentDocWindow())
        window->refresh();
}

void DocWindowManager::addWindow()
{
    DocWindow *window = currentDocWindow();
    if (!window)
        return;
    auto *document = Document::DocumentObj::toDocumentObj(window->document());
    // The new window gets the same document object, not a copy, so both windows work on one
    // document.
    DocWindowManagerSingleton::instance()->createDocWindow(document, QString(), nullptr);
}

void DocWindowManager::offerInterfaceSwitch()
{
    DocWindowManagerSingleton::instance()->offerInterfaceSwitch(currentDocWindow());
}

void DocWindowManager::closeWindow()
{
    // close is a request that the window's closeEvent can refuse, so code added after it must not
    // take the window as gone.
    if (DocWindow *window = currentDocWindow())
        window->close();
}

void DocWindowManager::showMindmapView()
{
    if (DocWindow *window = currentDocWindow()) {
        window->maximiseMindmapView();
        updateButtons();
    }
}

void DocWindowManager::showTextView()
{
    if (DocWindow *window = currentDocWindow()) {
        window->maximiseTextView();
        // A click flips the mark of a checkable action before this slot runs. Choosing Text while
        // the text already fills the window unchecks it, and updateButtons checks it again from
        // what the window shows.
        updateButtons();
    }
}

// The four split commands meet here. The window takes the layout before updateButtons runs,
// because updateButtons reads it back through splitterLayout.
void DocWindowManager::showSplitLayout(int layout)
{
    if (DocWindow *window = currentDocWindow()) {
        window->setSplitterLayout(layout);
        updateButtons();
    }
}

void DocWindowManager::showSplitViewHorMT()
{
    showSplitLayout(DocWindow::MapText);
}

void DocWindowManager::showSplitViewHorTM()
{
    showSplitLayout(DocWindow::TextMap);
}

void DocWindowManager::showSplitViewVerMT()
{
    showSplitLayout(DocWindow::MapOverText);
}

void DocWindowManager::showSplitViewVerTM()
{
    showSplitLayout(DocWindow::TextOverMap);
}

void DocWindowManager::windowsMenuAboutToShow()
{
    if (!m_windowMenu)
        return;
    // Empties the whole Window menu, so an entry put there by other code lasts only until the next
    // opening.
    m_windowMenu->clear();
    fillWindowsMenu(m_windowMenu.data());
}

void DocWindowManager::minimizeMainWindow()
{
    if (DocWindow *window = currentDocWindow())
        window->showMinimized();
}

void DocWindowManager::toggleMaximizeMainWindow()
{
    DocWindow *window = currentDocWindow();
    if (!window)
        return;
    // The same test chooses between Restore and Maximize in fillWindowsMenu; change both together.
    if (window->isMaximized())
        window->showNormal();
    else
        window->showMaximized();
}

void DocWindowManager::resizeTo1024x768()
{
    if (DocWindow *window = currentDocWindow())
        window->resizeTo1024x768();
}

void DocWindowManager::tileHorizontal()
{
    throw Util::Exception(QStringLiteral("DocWindowManager::tileHorizontal() not implemented"), NotImplemented);
}

void DocWindowManager::tileVertical()
{
    throw Util::Exception(QStringLiteral("DocWindowManager::tileVertical() not implemented"), NotImplemented);
}

void DocWindowManager::cascade()
{
    throw Util::Exception(QStringLiteral("DocWindowManager::cascade() not implemented"), NotImplemented);
}

void DocWindowManager::tile()
{
    throw Util::Exception(QStringLiteral("DocWindowManager::tile() not implemented"), NotImplemented);
}

} // namespace DocWindowMan
} // namespace Orvan
