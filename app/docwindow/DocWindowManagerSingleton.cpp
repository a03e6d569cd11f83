/*
 * Keeps the program's document windows in a table of guarded pointers and builds each new one in a
 * fixed order: log window, container, window, views, placement, show. Queries walk docWindows(), a
 * fresh list of the slots still filled. A window must be registered by the time it is placed, and
 * its closing must be reported before it is unregistered, because both steps read the window
 * count. Activation and log messages pass through here as signals. The object also serves as the
 * document manager's source for the active window until it is destroyed.
 */
#include "app/docwindow/DocWindowManagerSingleton.h"

#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/docwindow/FirstPaintHeapRelease.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/docs/Doc.h"
#include "framework/log/LogWindowImpl.h"
#include "framework/managers/Container.h"
#include "framework/managers/ContainerFactory.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "widgets/controls/ScreenLayout.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QRect>
#include <QStatusBar>
#include <QTimer>

namespace Orvan {
namespace DocWindowMan {

namespace {

// Past the map's own fitting into a newly shown window.
constexpr int kRememberedViewsDelayMilliseconds = 250;

// A stored window position is used only when some screen shows this much of it.
constexpr double kStoredPositionVisibleShare = 0.1;

// Compares the document's file name with three spellings of the path: as given, with native
// separators, and with all backslashes turned into slashes. On Windows, C:\maps/a is tried as
// C:\maps/a, C:\maps\a and C:/maps/a. The comparison is exact, so letter case counts, and a window
// without a document matches nothing.
bool docWindowShowsFile(DocWindow *window, const QString &path)
{
    DocLib::Doc *doc = window->document();
    if (!doc)
        return false;
    const QString fileName = doc->fileName();
    const QString native = QDir::toNativeSeparators(path);
    return fileName == path || fileName == native || fileName == QString(native).replace(QLatin1Char('\\'),
                                                                                           QLatin1Char('/'));
}

} // namespace

DocWindowManagerSingleton *DocWindowManagerSingleton::s_instance = nullptr;

// Creates the object on first use. s_instance is set only after the constructor has returned, so
// code reached from the constructor must not call instance(), or it would start building another
// object.
DocWindowManagerSingleton *DocWindowManagerSingleton::instance()
{
    if (!s_instance)
        s_instance = new DocWindowManagerSingleton;
    return s_instance;
}

DocWindowManagerSingleton *DocWindowManagerSingleton::existingInstance()
{
    return s_instance;
}

DocWindowManagerSingleton::DocWindowManagerSingleton()
{
    setObjectName(QStringLiteral("DocWindowManagerSingleton"));
    DocMan::DocumentManagerSingleton::instance()->setActiveDocWidgetProvider(this);
}

DocWindowManagerSingleton::~DocWindowManagerSingleton()
{
    // Asking for the existing instance avoids creating a document manager during teardown.
    // Clearing the provider keeps that manager from holding a pointer to a destroyed object.
    if (DocMan::DocumentManagerSingleton *loader = DocMan::DocumentManagerSingleton::existingInstance())
        loader->setActiveDocWidgetProvider(nullptr);
    if (s_instance == this)
        s_instance = nullptr;
}

void DocWindowManagerSingleton::shutdown() {}

// The document may still be on show in another window, as it is during rebuildWindow. The
// reference guides only the placement and may be null.
DocWindow *DocWindowManagerSingleton::createDocWindow(DocLib::Doc *doc, const QString &title, DocWindow *reference)
{
    emit logMessage(7, tr("Creating new window"));
    QWidget *logWindow = UIUtil::LogWindowImpl::create(
        tr("%1 Messages").arg(QCoreApplication::applicationName()), nullptr, 200);

    // Without a factory the container stays null, and the window is built without one.
    OrvanBase::Container *container = nullptr;
    if (OrvanBase::ContainerFactory *factory = OrvanBase::containerFactory())
        container = factory->createContainer(logWindow);
    if (doc)
        doc->setContainer(container);

    const bool manageStatusBar = FeatureMan::FeatureManager::isEnabled(FeatureMan::EnableShowHideStatusBar);
    auto *window = new DocWindow(nullptr, Qt::Window, container, doc, manageStatusBar,
                                 OrvanBase::AppEnv::instance()->showRibbon());
    window->setWindowTitle(title);
    // Closing deletes the window, and its container goes with it as a child. The log window has no
    // parent, so it is tied to the window's destroyed signal below.
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (container) {
        // The window owns its container, and the container its managers; the log window
        // goes with the window too.
        container->setParent(window);
        container->connectWindowCommands(window);
        container->connectWindow(window);
    }
    if (logWindow)
        connect(window, &QObject::destroyed, logWindow, &QObject::deleteLater);

    // The views come after the container is connected: createView looks up creators through the
    // container's manager and falls back to a placeholder pane when none is registered.
    window->buildViews();
    window->maximiseMindmapView();
    window->connectWindow();

    // The count takes the new window as already registered, so 1 means that it stands alone and
    // gets the stored geometry.
    if (docWindowCount() == 1)
        placeFirstWindow(window);
    else
        placeLikeReference(window, reference);

    FirstPaintHeapRelease::watch(window);
    window->show();
    // A new window takes the keyboard, also where no window manager hands it over: what is
    // typed next goes into it (into a new map's first title).
    window->raise();
    window->activateWindow();
    window->maximiseMindmapView();
    window->postStartupViews();
    // The map alone first, as always, fitted to the whole window; once the views have
    // settled, a file shares the window the way it was last shown, as the split commands
    // would, so that its map stands as it did when the person split it.
    const QPointer<DocWindow> shown(window);
    // The window is the timer's context object, so the call is dropped if the window is destroyed
    // within the delay.
    QTimer::singleShot(kRememberedViewsDelayMilliseconds, window, [shown]() {
        if (shown)
            shown->applyRememberedViews();
    });
    return window;
}

void DocWindowManagerSingleton::placeFirstWindow(DocWindow *window)
{
    OrvanBase::AppEnv *options = OrvanBase::AppEnv::instance();
    const QString layout = options->desktopGeometry();
    const QPoint pos = options->mainWindowPos();
    const QSize size = options->mainWindowSize();
    const bool sameScreens = layout == UIUtil::screenLayoutText();
    // QPoint::isNull holds only when both coordinates are 0, so a stored (0, 0) counts as no
    // position while (0, 40) is used. The screen layout must match too, because the coordinates
    // refer to the arrangement they were stored under.
    if (sameScreens && !size.isNull() && !pos.isNull()
        && UIUtil::rectMostlyOnScreen(QRect(pos, size), kStoredPositionVisibleShare)) {
        window->move(pos + window->restoredPositionOffset());
        window->resize(size);
    } else {
        window->resizeTo1024x768();
    }
    // The maximised state is added after the normal geometry is set, so the window has a size to
    // return to.
    if (options->startMaximised())
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    window->statusBar()->setVisible(options->showStatusBar());
}

void DocWindowManagerSingleton::placeLikeReference(DocWindow *window, DocWindow *reference)
{
    // Without a reference the filled slot with the highest index serves, leaving out the window
    // itself. Slots are reused, so this need not be the window opened last.
    if (!reference) {
        const QList<DocWindow *> windows = docWindows();
        for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
            if (*it != window) {
                reference = *it;
                break;
            }
        }
    }
    if (!reference)
        return;
    // Only the size is copied, not the position.
    window->resize(reference->size());
    if (reference->isMaximized())
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    window->statusBar()->setVisible(reference->statusBar()->isVisible());
}

// The first empty slot is reused before the table grows. With slots A, empty, C the new window
// gets index 1; with A, B, C it is appended as index 3. Other windows keep their index.
int DocWindowManagerSingleton::registerDocWindow(DocWindow *window)
{
    for (int i = 0; i < m_windows.size(); ++i) {
        if (!m_windows.at(i)) {
            m_windows[i] = window;
            return i;
        }
    }
    m_windows.append(window);
    return m_windows.size() - 1;
}

void DocWindowManagerSingleton::unregisterDocWindow(DocWindow *window)
{
    // The slot is emptied rather than removed, since removal would shift the indexes handed out
    // for later windows.
    for (QPointer<DocWindow> &entry : m_windows) {
        if (entry == window)
            entry.clear();
    }
}

int DocWindowManagerSingleton::docWindowCount() const
{
    return docWindows().size();
}

// The list is a copy, so callers can loop over it while windows are registered or unregistered.
// Its plain pointers are not guarded; code that lets events run in between must hold QPointers, as
// offerInterfaceSwitch does.
QList<DocWindow *> DocWindowManagerSingleton::docWindows() const
{
    QList<DocWindow *> windows;
    for (const QPointer<DocWindow> &entry : m_windows) {
        if (entry)
            windows.append(entry.data());
    }
    return windows;
}

DocWindow *DocWindowManagerSingleton::activeDocWindow() const
{
    // The container decides, not Qt's own active window: a window is active when its container
    // names it as its document window. Windows without a container are passed over.
    for (DocWindow *window : docWindows()) {
        OrvanBase::Container *container = window->container();
        if (container && container->docWindow() == window)
            return window;
    }
    return nullptr;
}

QWidget *DocWindowManagerSingleton::activeDocWidget() const
{
    return activeDocWindow();
}

bool DocWindowManagerSingleton::isShowingFile(const QString &path) const
{
    for (DocWindow *window : docWindows()) {
        if (docWindowShowsFile(window, path))
            return true;
    }
    return false;
}

// Several windows may show the same file, and each is raised. The keyboard focus is not requested,
// unlike in showDocument.
void DocWindowManagerSingleton::raiseWindowsShowingFile(const QString &path)
{
    for (DocWindow *window : docWindows()) {
        if (docWindowShowsFile(window, path))
            window->raise();
    }
}

bool DocWindowManagerSingleton::offerInterfaceSwitch(QWidget *parent)
{
    const bool ribbon = OrvanBase::AppEnv::instance()->showRibbon();
    // The question below runs an event loop in which a window may close, so the candidates are
    // held by guarded pointers and checked again before the rebuild.
    QList<QPointer<DocWindow>> others;
    for (DocWindow *window : docWindows()) {
        if (!window->isClosing() && window->document() && window->isRibbonWindow() != ribbon)
            others.append(window);
    }
    if (others.isEmpty())
        return false;
    const QString text = ribbon ? tr("Show the open windows with the ribbon now?")
                                : tr("Show the open windows with menus and tool bars now?");
    const int answer = UIUtil::MsgBox::question(parent, tr("User Interface"),
                                                text + QLatin1Char('\n')
                                                    + tr("Windows opened from now on show it in any case."),
                                                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return false;
    for (const QPointer<DocWindow> &window : qAsConst(others)) {
        if (window && !window->isClosing())
            rebuildWindow(window);
    }
    return true;
}

void DocWindowManagerSingleton::rebuildWindow(DocWindow *window)
{
    // The new window shows the document before the old one lets it go, so closing the old one
    // neither asks to save nor deletes the document.
    const bool active = window->isActiveWindow();
    // State and geometry are read before createDocWindow, which activates the new window and so
    // changes which one is active.
    const bool maximised = window->isMaximized();
    const QRect geometry = window->geometry();
    DocWindow *built = createDocWindow(window->document(), window->windowTitle(), window);
    // createDocWindow has copied only the size from the old window; this restores the position as
    // well. A maximised window was already maximised by placeLikeReference.
    if (!maximised)
        built->setGeometry(geometry);
    window->close();
    if (active) {
        built->raise();
        built->activateWindow();
    }
}

void DocWindowManagerSingleton::onWindowActivated(QWidget *widget)
{
    auto *window = qobject_cast<DocWindow *>(widget);
    DocWindow *active = activeDocWindow();
    // The cast gives null for a null widget or one of another class, and both are ignored, as is a
    // window that is already the active one.
    if (!window || window == active)
        return;
    // The old window is announced as leaving before the new one as arriving, so listeners can let
    // go of the first before they take up the second.
    if (active)
        emit docWindowGoesOutOfFocus(active);
    emit newDocWindowInFocus();
}

// This has to run before unregisterDocWindow. Afterwards the last window would give a count of 0
// and no signal, and the closing of one of two windows would give 1 and a signal too early.
void DocWindowManagerSingleton::onDocWindowClosing(DocWindow *)
{
    // The closing window is still registered, so it is the last when it is the only one.
    if (docWindowCount() == 1)
        emit noOpenDocWindows();
}

void DocWindowManagerSingleton::showDocument(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    for (DocWindow *window : docWindows()) {
        DocLib::Doc *doc = window->document();
        // Both names are brought to native separators, so a difference in slashes alone does not
        // matter.
        if (!doc || QDir::toNativeSeparators(doc->fileName()) != native)
            continue;
        if (window->isMinimized())
            window->showNormal();
        window->show();
        window->raise();
        window->activateWindow();
        window->setFocus(Qt::OtherFocusReason);
    }
}

void DocWindowManagerSingleton::emitLogMessage(int level, const QString &text)
{
    emit logMessage(level, text);
}

// Each window receives an ordinary close event and may refuse it, which leaves the program
// running.
void DocWindowManagerSingleton::handleQuit()
{
    QApplication::closeAllWindows();
}

} // namespace DocWindowMan
} // namespace Orvan
