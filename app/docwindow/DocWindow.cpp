/*
 * Runs a main window that shows one document in its view frames and works with a container's
 * managers. buildViews() sets up the managers and creates the views, connectWindow() joins the
 * signals of document and views to the window, and postStartupViews() finishes the views. A new
 * document passes through docChanged(), which connects it, hands it to the views and refreshes the
 * title. Clients added to the window can refuse an ordinary close; once none does, the views are
 * shut down and goingToClose is emitted. Two free functions turn a window's geometry into text and
 * back.
 */
#include "app/docwindow/DocWindow.h"

#include "app/dock/DockWidgetManager.h"
#include "app/docwindow/DocWindowClient.h"
#include "app/docwindow/DocWindowManager.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "app/docwindow/PreviewAhead.h"
#include "app/startup/ProductIdentity.h"
#include "document/model/DocumentObj.h"
#include "framework/app/AppEnv.h"
#include "framework/docs/Doc.h"
#include "framework/managers/Container.h"
#include "framework/managers/MetaConnect.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/views/PopupMenuProvider.h"
#include "framework/views/DocViewFrame.h"
#include "media/presentation/PresentationManager.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonQuickAccessBar.h"
#include "ribbon/ribbon/RibbonManager.h"
#include "widgets/controls/ScreenLayout.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

namespace Orvan {
namespace DocWindowMan {

namespace {

// Longer file names are shortened in the title, keeping the file's own name whole.
constexpr int kTitleFileNameLength = 40;
constexpr int kViewMenuId = 2;

} // namespace

DocWindow::DocWindow(QWidget *parent, Qt::WindowFlags flags, OrvanBase::Container *container, DocLib::Doc *doc,
                     bool manageStatusBar, bool showRibbon)
    : SDIMainWindow(parent, flags, manageStatusBar, showRibbon)
    , DocContainer(doc, WindowKey)
    , m_container(container)
    , m_previewAhead(new PreviewAhead(this))
{
    setObjectName(QStringLiteral("DocWindow"));
    if (container)
        container->setWindow(this);
    DocWindowManagerSingleton::instance()->registerDocWindow(this);
}

// Loops over a copy, so changes a client makes to m_clients while unregistering do not disturb the
// loop. closeEvent() leaves its clients listed, so one that is still in the list gets
// unregisterFromDocWindow() a second time here.
DocWindow::~DocWindow()
{
    const QList<DocWindowClient *> clients = m_clients;
    for (DocWindowClient *client : clients) {
        if (client)
            client->unregisterFromDocWindow(this);
    }
    DocWindowManagerSingleton *registry = DocWindowManagerSingleton::existingInstance();
    // The window must leave the registry before the count below is read: only then does 0 mean
    // that this was the last window, whose state is the one to store.
    if (registry)
        registry->unregisterDocWindow(this);
    shutdownViews();
    if (registry && registry->docWindowCount() == 0)
        storeMainWindowOptions();
}

// A maximised window stores only that flag and returns, so the size and position stored earlier
// stay in place for when it is no longer maximised.
void DocWindow::storeMainWindowOptions()
{
    OrvanBase::AppEnv *options = OrvanBase::AppEnv::instance();
    const bool maximised = isMaximized();
    options->setStartMaximised(maximised);
    if (maximised)
        return;
    options->setMainWindowSize(size());
    options->setMainWindowPos(pos());
    options->setDesktopGeometry(UIUtil::screenLayoutText());
}

// Null when the window was given no container, so callers check the result before reaching for a
// manager.
OrvanBase::Container *DocWindow::container() const
{
    return qobject_cast<OrvanBase::Container *>(m_container.data());
}

DocLib::Doc *DocWindow::document() const
{
    return qobject_cast<DocLib::Doc *>(doc());
}

QSize DocWindow::minimumSizeHint() const
{
    return QSize(400, 400);
}

void DocWindow::buildViews()
{
    // The managers are set up before createViews() and before the menu lookup below, which asks
    // the container for one of them.
    if (OrvanBase::Container *owner = container())
        owner->setupManagers(this);
    connect(this, &DocWindow::splitterMoved, this, &DocWindow::updateButtons, Qt::UniqueConnection);
    createViews();
    m_viewsJustBuilt = true;
    auto *menus = OrvanBase::managerInterface<OrvanBase::PopupMenuProvider>(container(),
                                                                            OrvanBase::ManagerKind::PopupMenus);
    if (QMenu *viewMenu = menus ? menus->menu(kViewMenuId, this) : nullptr)
        addStatusBarOptionsToMenu(viewMenu);
}

// Called from connectWindow() and again for each new document. The unique connections keep a
// repeated call for the same document from running a handler twice.
void DocWindow::connectDocument(DocLib::Doc *doc)
{
    if (!doc)
        return;
    connect(doc, &DocLib::Doc::fileNameChanged, this, &DocWindow::handleFileNameChanged, Qt::UniqueConnection);
    connect(doc, &DocLib::Doc::dirtyChanged, this, &DocWindow::handleDirtyChanged, Qt::UniqueConnection);
    connect(doc, &DocLib::Doc::captionChanged, this, &DocWindow::handleTitleChanged, Qt::UniqueConnection);
    // Each change of the document restarts the preview work. The cast gives null for another kind
    // of Doc, which then has only the three connections above.
    if (auto *document = Document::DocumentObj::toDocumentObj(doc))
        connect(document, &Document::DocumentObj::documentChanged, m_previewAhead, &PreviewAhead::restart,
                Qt::UniqueConnection);
}

void DocWindow::connectWindow()
{
    connect(this, &DocWindow::goingToClose, DocWindowManagerSingleton::instance(),
            &DocWindowManagerSingleton::onDocWindowClosing, Qt::UniqueConnection);
    connectDocument(document());
    for (DocViewFrame *view : viewFrames()) {
        view->connectLogMessages();
        // Views without these signals (the text view) simply pass nothing on.
        for (const char *signal : {"leftClicked()", "rightClicked()", "doubleClicked()", "escapeHit()"})
            OrvanBase::connectByName(view, signal, this, signal, Qt::UniqueConnection);
    }
    showTitle();
}

void DocWindow::postStartupViews()
{
    m_viewsJustBuilt = false;
    for (DocViewFrame *view : viewFrames())
        view->postStartup();
}

// Runs on closing and again in the destructor, so disconnectDocument() and broadcastClearUI() must
// bear being called twice.
void DocWindow::shutdownViews()
{
    for (DocViewFrame *view : viewFrames())
        view->disconnectDocument();
    if (OrvanBase::Container *owner = container())
        owner->broadcastClearUI();
}

// The views are held by weak pointers; those already destroyed are left out, so callers need no
// null check.
QList<DocViewFrame *> DocWindow::viewFrames() const
{
    QList<DocViewFrame *> views;
    for (const QPointer<DocViewFrame> &view : m_views) {
        if (view)
            views.append(view.data());
    }
    return views;
}

// A document without a file name shows its caption, and no document leaves the name empty. Name
// and product go into one arg() call, so a "%2" inside a file name is not taken for a placeholder.
QString DocWindow::windowTitleText() const
{
    DocLib::Doc *doc = document();
    QString name;
    if (doc) {
        const QString fileName = doc->fileName();
        if (fileName.isEmpty()) {
            name = doc->caption();
        } else if (fileName.size() <= kTitleFileNameLength) {
            name = QDir::toNativeSeparators(fileName);
        } else {
            // The folder is shortened in the middle, once; a name that leaves no room for any
            // of the folder stands alone.
            const QString bare = QFileInfo(fileName).fileName();
            // The 4 is the length of ".../". A bare name of 10 characters leaves 26 for the
            // folder, and 26 + 4 + 10 gives 40. From 36 characters on nothing is left, and the
            // bare name is used uncut even beyond 40.
            const int folderShown = kTitleFileNameLength - 4 - bare.size();
            name = folderShown > 0 ? fileName.left(folderShown) + QStringLiteral(".../") + bare : bare;
            name = QDir::toNativeSeparators(name);
        }
    }
    // The changed mark is Qt's placeholder, so that the title still ends with the program's
    // name: the window system adds that name to any title that does not end with it.
    return QStringLiteral("%1[*] - %2").arg(name, OrvanApp::runningProductDisplayName());
}

void DocWindow::showTitle()
{
    // The title goes first, because setWindowModified() needs its "[*]" placeholder to show the
    // changed mark.
    setWindowTitle(windowTitleText());
    DocLib::Doc *doc = document();
    setWindowModified(doc && doc->isDirty());
}

void DocWindow::commitEdits()
{
    for (DocViewFrame *view : viewFrames())
        view->commitPendingEdits();
}

void DocWindow::setDoc(QObject *doc)
{
    // The document gets its container before DocContainer::setDoc() takes it over, so code reached
    // from there can already use it. A null document skips this step and is still set.
    if (auto *held = qobject_cast<DocLib::Doc *>(doc))
        held->setContainer(container());
    DocContainer::setDoc(doc);
    emit updateButtons();
}

// Both documents may be null. The views receive the new one before docPtrChanged is emitted, so
// its listeners find them already switched over.
void DocWindow::docChanged(QObject *oldDoc, QObject *newDoc)
{
    auto *newDocument = qobject_cast<DocLib::Doc *>(newDoc);
    connectDocument(newDocument);
    for (DocViewFrame *view : viewFrames()) {
        // A view frame need not be a document holder, so the cast picks out those that are; the
        // others are passed over.
        if (auto *holder = dynamic_cast<DocLib::DocContainer *>(view))
            holder->setDoc(newDoc);
    }
    showTitle();
    // Clearing the stack here means that undo cannot reach back to steps taken before the document
    // was put into this window.
    if (auto *document = Document::DocumentObj::toDocumentObj(newDocument))
        document->clearUndoStack();
    emit docPtrChanged(qobject_cast<DocLib::Doc *>(oldDoc), newDocument);
    emit operationStackReplaced();
    // The views have a new document, so their startup step runs again, as it does after they are
    // first built.
    postStartupViews();
    // A file taking an empty document's place shows itself the way it was left.
    if (newDocument && isVisible())
        applyRememberedViews();
}

void DocWindow::handleFileNameChanged(const QString &)
{
    showTitle();
}

void DocWindow::handleTitleChanged(const QString &)
{
    showTitle();
}

void DocWindow::handleDirtyChanged(bool dirty)
{
    showTitle();
    // Saved: the file opens again the way the window shows it now.
    if (!dirty)
        rememberViews();
}

// An empty text hides the notice. The widgets are built at the first problem and reused after
// that, so a later call only changes text and tooltip.
void DocWindow::showAutoSaveProblem(const QString &text, const QString &details)
{
    if (text.isEmpty()) {
        if (m_autoSaveProblem)
            m_autoSaveProblem->hide();
        return;
    }
    if (!m_autoSaveProblem) {
        m_autoSaveProblem = new QLabel(this);
        m_autoSaveProblem->setObjectName(QStringLiteral("autoSaveProblem"));
        const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
        const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this);
        auto *icon = new QLabel(m_autoSaveProblem);
        icon->setPixmap(warning.pixmap(size, size));
        auto *words = new QLabel(m_autoSaveProblem);
        words->setObjectName(QStringLiteral("autoSaveProblemText"));
        auto *layout = new QHBoxLayout(m_autoSaveProblem);
        layout->setContentsMargins(4, 0, 4, 0);
        layout->addWidget(icon);
        layout->addWidget(words, 1);
        // On the left, where the status bar's passing messages would cover it, it would be
        // missed: it stays among the bar's own widgets until a copy is written again.
        statusBar()->insertPermanentWidget(0, m_autoSaveProblem, 1);
    }
    // The label is found by object name and used without a null check, so this name, the one set
    // above and the one in autoSaveProblem() must stay the same.
    m_autoSaveProblem->findChild<QLabel *>(QStringLiteral("autoSaveProblemText"))->setText(text);
    m_autoSaveProblem->setToolTip(details);
    m_autoSaveProblem->show();
}

QString DocWindow::autoSaveProblem() const
{
    // isHidden() is true only after an explicit hide, so the problem is still reported while the
    // window itself is not on screen; isVisible() would be false then.
    if (!m_autoSaveProblem || m_autoSaveProblem->isHidden())
        return QString();
    return m_autoSaveProblem->findChild<QLabel *>(QStringLiteral("autoSaveProblemText"))->text();
}

void DocWindow::onDocViewFrameActivated(QObject *frame)
{
    if (auto *view = qobject_cast<DocViewFrame *>(frame))
        m_activeView = view;
}

// Does nothing on purpose of the active view: m_activeView keeps the last activated frame when
// focus goes elsewhere.
void DocWindow::onDocViewFrameDeactivated(QObject *)
{
}

void DocWindow::resizeTo1024x768()
{
    if (isMaximized())
        showNormal();
    // resize() leaves out the window frame, so 1008 by 730 allows 16 pixels of width and 38 of
    // height for it within 1024 by 768.
    resize(1008, 730);
}

// With the flag set, closeEvent() neither asks the clients nor calls their windowClosing().
// Nothing here sets the flag back.
void DocWindow::forceClose()
{
    m_forceClose = true;
    close();
}

void DocWindow::addDocWindowClient(DocWindowClient *client)
{
    if (!client || m_clients.contains(client))
        return;
    // Removed clients leave null entries, and a new client takes the first of these before the
    // list grows. Code that walks m_clients must therefore check for null.
    const int free = m_clients.indexOf(nullptr);
    if (free >= 0)
        m_clients[free] = client;
    else
        m_clients.append(client);
    // The client is in the list before this call, so if it adds itself again from there, the check
    // above ends the call.
    client->registerWithDocWindow(this);
}

void DocWindow::removeDocWindowClient(DocWindowClient *client)
{
    bool emptied = false;
    for (DocWindowClient *&entry : m_clients) {
        if (entry && entry == client) {
            // The entry is emptied before the client is told. If the client answers by removing
            // itself again, no entry matches and the calls do not go round in circles.
            entry = nullptr;
            emptied = true;
        }
    }
    if (emptied)
        client->unregisterFromDocWindow(this);
}

// Works in two passes: first every client is asked, then every client is told. A refusal returns
// during the first, before any client has been told that the window closes.
void DocWindow::closeEvent(QCloseEvent *event)
{
    if (!m_forceClose) {
        if (isMinimized())
            showNormal();
        raise();
        for (DocWindowClient *client : qAsConst(m_clients)) {
            if (client && !client->canCloseWindow(this)) {
                event->ignore();
                return;
            }
        }
        event->accept();
        // A copy again, since a client may alter m_clients while it is told and unregistered.
        const QList<DocWindowClient *> clients = m_clients;
        for (DocWindowClient *client : clients) {
            if (!client)
                continue;
            client->windowClosing(this);
            client->unregisterFromDocWindow(this);
        }
    }
    // Set before the views go, so that changeEvent() no longer reports this window to the registry
    // as activated. The views are remembered while they still have their document, and
    // goingToClose comes last.
    m_closing = true;
    rememberViews();
    shutdownViews();
    emit goingToClose(this);
}

void DocWindow::showEvent(QShowEvent *event)
{
    SDIMainWindow::showEvent(event);
    if (OrvanBase::Container *owner = container()) {
        if (DockWidgetMan::DockWidgetManager *docks = owner->dockWidgetManager())
            docks->windowShown();
    }
    // The native window handle exists only once the window has been created, so the connection is
    // made here and not in the constructor. Later shows repeat it without effect.
    if (QWindow *handle = windowHandle())
        connect(handle, &QWindow::screenChanged, this, &DocWindow::handleScreenChanged, Qt::UniqueConnection);
    handleScreenChanged();
    // If quitting with the last window was switched off earlier, it is switched on from the first
    // show of a document window.
    if (!QGuiApplication::quitOnLastWindowClosed())
        QGuiApplication::setQuitOnLastWindowClosed(true);
    // Only the first show starts the timer and the preview work; hiding and showing the window
    // again does not. Because the timer is bound to this window, it does not fire once the window
    // is destroyed.
    if (!m_shownOnce) {
        QTimer::singleShot(10, this, &DocWindow::workAroundTitanRibbonSystemMenuBugTriggered);
        m_previewAhead->restart();
    }
    m_shownOnce = true;
}

void DocWindow::workAroundTitanRibbonSystemMenuBugTriggered()
{
    if (OrvanBase::Container *owner = container()) {
        if (RibbonMan::RibbonManager *ribbon = owner->ribbonManager())
            ribbon->primeSystemMenu();
    }
}

void DocWindow::changeEvent(QEvent *event)
{
    // This event also arrives when the window loses activation, hence the isActiveWindow() test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_closing)
        DocWindowManagerSingleton::instance()->onWindowActivated(this);
    SDIMainWindow::changeEvent(event);
}

void DocWindow::resizeEvent(QResizeEvent *event)
{
    SDIMainWindow::resizeEvent(event);
    // Reports the size including the window frame, which is larger than size() where there is a
    // frame.
    emit logMessage(7, QStringLiteral("%1x%2").arg(frameGeometry().width()).arg(frameGeometry().height()));
    if (OrvanBase::Container *owner = container()) {
        if (DocWindowManager *commands = owner->docWindowManager())
            commands->updateSplitViewButton(this);
    }
}

// Dock panels are listed first, then tool bars. Without a container or dock manager only the tool
// bar options appear.
QMenu *DocWindow::createPopupMenu()
{
    auto *menu = new QMenu(this);
    if (OrvanBase::Container *owner = container()) {
        if (DockWidgetMan::DockWidgetManager *docks = owner->dockWidgetManager())
            docks->fillPopupMenu(menu);
    }
    addToolBarOptionsToMenu(menu);
    return menu;
}

void DocWindow::setFullScreen(bool on)
{
    // A repeated call must stop here: entering twice would note the bars as hidden, and leaving
    // would then keep them hidden.
    if (on == m_fullScreen)
        return;
    const QList<QDockWidget *> docks = findChildren<QDockWidget *>();
    const QList<QToolBar *> toolBars = findChildren<QToolBar *>();
    if (on) {
        showFullScreen();
        m_fullScreenSize = size();
        m_fullScreenState = windowState();
        for (DocViewFrame *view : viewFrames()) {
            if (QAbstractScrollArea *area = view->scrollArea()) {
                area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
                area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
                area->setFrameStyle(QFrame::NoFrame);
            }
        }
        m_statusBarVisible = statusBar()->isVisible();
        statusBar()->hide();
        // Noted before the ribbon goes: its quick access bar is one of the tool bars, and
        // comes back with the ribbon.
        m_barVisibility.clear();
        // Weak pointers, because a panel or tool bar may be destroyed during full screen; the loop
        // on leaving skips those.
        for (QDockWidget *dock : docks)
            m_barVisibility.append(qMakePair(QPointer<QWidget>(dock), dock->isVisible()));
        for (QToolBar *toolBar : toolBars)
            m_barVisibility.append(qMakePair(QPointer<QWidget>(toolBar), toolBar->isVisible()));
        setRibbonShown(false);
        for (const auto &bar : qAsConst(m_barVisibility))
            bar.first->hide();
        m_fullScreen = true;
        return;
    }
    for (DocViewFrame *view : viewFrames()) {
        if (QAbstractScrollArea *area = view->scrollArea()) {
            // Leaving sets fixed scroll bar policies and does not bring back ones noted on entry,
            // so a view with its own policy has to set it again.
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            area->setFrameStyle(QFrame::Plain);
        }
    }
    statusBar()->setVisible(m_statusBarVisible);
    // The ribbon returns before the noted states are applied. setRibbonShown() also shows the
    // quick access bar, and the loop below then hides it again if it was hidden on entry.
    setRibbonShown(true);
    // Panels and tool bars added meanwhile keep their visibility.
    for (const auto &bar : qAsConst(m_barVisibility)) {
        if (bar.first)
            bar.first->setVisible(bar.second);
    }
    m_barVisibility.clear();
    setWindowState(m_fullScreenState);
    resize(m_fullScreenSize);
    showNormal();
    if (!isRibbonWindow())
        setWindowFlags(windowFlags() & ~(Qt::FramelessWindowHint | Qt::CustomizeWindowHint));
    m_fullScreen = false;
}

// Does nothing in a window without a ribbon, so setFullScreen() can call it for either kind.
void DocWindow::setRibbonShown(bool shown)
{
    if (!isRibbonWindow())
        return;
    RibbonKit::RibbonBar *ribbon = ribbonBar();
    ribbon->setVisible(shown);
    if (QWidget *quickAccess = ribbon->quickAccessBar())
        quickAccess->setVisible(shown);
}

void DocWindow::toggleFullScreen()
{
    setFullScreen(!m_fullScreen);
}

void DocWindow::addContextMenuEntries(QMenu *menu)
{
    if (!menu)
        return;
    OrvanBase::Container *owner = container();
    PresentationMan::PresentationManager *presenter = owner ? owner->presentationManager() : nullptr;
    const bool presenting = presenter && presenter->isPresenterActive();
    if (presenting) {
        menu->addSeparator();
        menu->addAction(tr("&Stop Presenter"), this, &DocWindow::stopPresenter);
    }
    if (m_fullScreen) {
        menu->addSeparator();
        QAction *action = menu->addAction(tr("F&ull Screen"), this, &DocWindow::toggleFullScreen);
        action->setCheckable(true);
        // setChecked() does not emit triggered(), so ticking the entry here does not leave full
        // screen; only choosing it does.
        action->setChecked(true);
    } else if (!presenting) {
        // Each entry above brings its own separator. This one covers the case of neither, so that
        // the map entry below is still set apart.
        menu->addSeparator();
    }
    double textShare = 0;
    double mapShare = 0;
    viewShares(&textShare, &mapShare);
    // The entry is offered only while the map has less than the whole area: at a share of 0.6 it
    // appears, at 1 it does not.
    if (mapShare < 1)
        menu->addAction(tr("M&aximise Map"), this, &DocWindow::maximiseMindmapView);
}

// The keys and text forms must match those restoreMainWindowGeometry() reads. A window 1200 wide
// and 800 high gives "1200,800" for size.
QMap<QString, QString> mainWindowGeometry(QMainWindow *window)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    QMap<QString, QString> geometry;
    geometry.insert(QStringLiteral("ismaximized"), flag(window->isMaximized()));
    geometry.insert(QStringLiteral("isminimized"), flag(window->isMinimized()));
    geometry.insert(QStringLiteral("size"), QStringLiteral("%1,%2").arg(window->width()).arg(window->height()));
    geometry.insert(QStringLiteral("statusbarvisible"), flag(window->statusBar()->isVisible()));
    geometry.insert(QStringLiteral("pos"), QStringLiteral("%1,%2").arg(window->x()).arg(window->y()));
    return geometry;
}

namespace {

// Accepts "true" in any case and "1"; other text, including an empty one, counts as false.
bool docWindowFlagText(const QString &text)
{
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
}

// Spaces around the numbers are allowed, so "1200, 800" gives 1200 and 800. Text without exactly
// one comma gives 0,0, and a part that is no number becomes 0.
QPoint docWindowPairText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return QPoint();
    return QPoint(parts.at(0).trimmed().toInt(), parts.at(1).trimmed().toInt());
}

} // namespace

// Missing keys leave that side of the window as it is. The size is applied before the window is
// maximised or minimised, and if both flags are true, minimising comes last.
void restoreMainWindowGeometry(QMainWindow *window, const QMap<QString, QString> &geometry, bool usePosition)
{
    const QString size = geometry.value(QStringLiteral("size"));
    if (!size.isEmpty()) {
        const QPoint pair = docWindowPairText(size);
        window->resize(pair.x(), pair.y());
    }
    bool placed = false;
    const QString maximised = geometry.value(QStringLiteral("ismaximized"));
    if (!maximised.isEmpty() && docWindowFlagText(maximised)) {
        window->showMaximized();
        placed = true;
    }
    const QString minimised = geometry.value(QStringLiteral("isminimized"));
    if (!minimised.isEmpty() && docWindowFlagText(minimised)) {
        window->showMinimized();
        placed = true;
    }
    const QString statusBar = geometry.value(QStringLiteral("statusbarvisible"));
    // The status bar is only ever shown here; a stored "false" does not hide it.
    if (!statusBar.isEmpty() && docWindowFlagText(statusBar))
        window->statusBar()->show();
    const QString pos = geometry.value(QStringLiteral("pos"));
    // The position is used only for a window that was neither maximised nor minimised above, and
    // only if the caller allows it.
    if (!placed && usePosition && !pos.isEmpty())
        window->move(docWindowPairText(pos));
}

} // namespace DocWindowMan
} // namespace Orvan
