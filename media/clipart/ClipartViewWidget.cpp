/*
 * Builds the clip-art panel around one icon view and turns button clicks, key presses and view
 * signals into calls on that view or signals to the panel's owner. The constructor creates the
 * view and wires it up, then init() lays out the button strip; init() can run again for another
 * dock area, keeping the same buttons and view. Two flags, m_busyRefreshing and m_busyFinding,
 * decide whether the refresh and find buttons start or stop work, and their looks change along
 * with the flags. Zooming goes through the shared options, whereas most other setters pass
 * straight to the view.
 */
#include "media/clipart/ClipartViewWidget.h"

#include "framework/app/AppEnv.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/options/ClipartViewOptionsSettingsContainer.h"
#include "media/clipart/ClipartIconView.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QToolButton>

namespace Orvan {
namespace ClipartView {

namespace {

// The application object is returned through its clip-art settings interface, so the language read
// and the zoom steps work on settings shared by the whole application, not on a copy held by this
// panel.
ClipartViewOptionsUI::ClipartViewOptionsSettingsContainer *panelOptions()
{
    return OrvanBase::AppEnv::instance();
}

} // namespace

ClipartViewWidget::ClipartViewWidget(QWidget *parent, Qt::DockWidgetArea area)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("clipartViewWidget"));
    // The panel's own language setting wins; the application language is used only when that
    // setting is empty. The result is handed to the icon view once, at construction.
    QString language = panelOptions()->language();
    if (language.isEmpty())
        language = OrvanBase::AppEnv::instance()->language();
    m_iconView = new ClipartIconView(this, language);
    m_iconView->setFolderFilter([this](const QString &folder) { return isAllowed(folder); });
    // Routes the view's key presses through eventFilter() first; without this the C key would
    // never reach copy() while the view has the focus.
    m_iconView->installEventFilter(this);
    connect(m_iconView, &ClipartIconView::refreshStarted, this, &ClipartViewWidget::handleRefreshStarted);
    connect(m_iconView, &ClipartIconView::refreshEnded, this, &ClipartViewWidget::handleRefreshEnded);
    connect(m_iconView, &ClipartIconView::dirPathChanged, this, &ClipartViewWidget::handleDirPathChanged);
    connect(m_iconView, &ClipartIconView::logMessage, this, &ClipartViewWidget::logMessage);
    // Runs before init(), because createButtons() hands m_favouritesMenu to the favourites button
    // only once and that pointer starts out null.
    updateFavouritesMenu();
    init(area);
}

ClipartViewWidget::~ClipartViewWidget() = default;

// Returns null for a place outside 0 to 15, for the gaps in the enum (6, 8, 9 and 12) and for a
// button that has been destroyed, so callers must check the result.
QToolButton *ClipartViewWidget::button(int place) const
{
    return place >= 0 && place < ButtonCount ? m_buttons[place].data() : nullptr;
}

QString ClipartViewWidget::dirPath() const
{
    return m_iconView->dirPath();
}

// The signal follows every call, even one that changes nothing, and carries the requested value:
// true can be announced while a hidden parent still keeps the panel off the screen.
void ClipartViewWidget::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    emit visibilityChanged(visible);
}

// Modifiers are not looked at, so plain C and Ctrl+C both copy. Returning true ends the handling
// of the key here; every other event goes on to the view.
bool ClipartViewWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The icon view would take the key for its type-ahead search.
    if (watched == m_iconView && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_C) {
        copy();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Covers C presses that reach the panel itself, for example when it has the focus instead of the
// icon view.
void ClipartViewWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_C) {
        copy();
        return;
    }
    QWidget::keyPressEvent(event);
}

// --- layout and buttons

QToolButton *ClipartViewWidget::makeButton(int place, const char *icon, const char *whatsThis, const char *toolTip)
{
    // An existing button is returned untouched, which lets init() run repeatedly without making
    // duplicates or losing a button's state. The pointers are guarded, so a destroyed button reads
    // as null.
    if (m_buttons[place])
        return m_buttons[place];
    auto *button = new QToolButton(this);
    button->setAutoRaise(true);
    button->setObjectName(QLatin1String(icon) + QLatin1String("Button"));
    if (IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance())
        button->setIcon(icons->icon(QLatin1String(icon)));
    if (whatsThis)
        button->setWhatsThis(tr(whatsThis));
    if (toolTip)
        button->setToolTip(tr(toolTip));
    m_buttons[place] = button;
    return button;
}

void ClipartViewWidget::createButtons()
{
    // Must be read before the first makeButton() call, which fills the Copy place. It tells the
    // first run from later ones, so that the connections below are made once; connected twice, one
    // click on refresh would start a refresh and stop it again at once.
    const bool fresh = !m_buttons[Copy];
    makeButton(Copy, "copy", QT_TR_NOOP("Click here to copy the file or folder."), QT_TR_NOOP("Copy"));
    makeButton(ZoomIn, "zoomin", QT_TR_NOOP("Click here to see the images in more detail."), QT_TR_NOOP("Zoom in"));
    makeButton(ZoomOut, "zoomout", QT_TR_NOOP("Click here to reduce the size of each image."), QT_TR_NOOP("Zoom out"));
    makeButton(Refresh, "refresh", nullptr, nullptr);
    makeButton(UpFolder, "upfolder", QT_TR_NOOP("Click here to move to the containing folder."), QT_TR_NOOP("Up folder"));
    makeButton(OpenFolder, "open", QT_TR_NOOP("Click here to open a different folder."), QT_TR_NOOP("Open folder"));
    makeButton(Back, "back", QT_TR_NOOP("Click here to go back."), QT_TR_NOOP("Go back"));
    makeButton(Forward, "forward", QT_TR_NOOP("Click here to go forward."), QT_TR_NOOP("Go forward"));
    makeButton(Settings, "optionswrench", QT_TR_NOOP("Click here to change the settings."), QT_TR_NOOP("Settings"));
    makeButton(Find, "search", nullptr, nullptr);
    makeButton(Painter, "paint", QT_TR_NOOP("Click here to show the icon painter window."), QT_TR_NOOP("Painter"));
    makeButton(Favourites, "favourites", QT_TR_NOOP("Click here to show the 'favourites' menu."), QT_TR_NOOP("Favourites"));
    if (!fresh)
        return;
    connect(m_buttons[Copy], &QToolButton::clicked, this, &ClipartViewWidget::copy);
    connect(m_buttons[ZoomIn], &QToolButton::clicked, this, &ClipartViewWidget::zoomIn);
    connect(m_buttons[ZoomOut], &QToolButton::clicked, this, &ClipartViewWidget::zoomOut);
    connect(m_buttons[Refresh], &QToolButton::clicked, this, &ClipartViewWidget::refresh);
    connect(m_buttons[UpFolder], &QToolButton::clicked, this, &ClipartViewWidget::upFolder);
    connect(m_buttons[OpenFolder], &QToolButton::clicked, this, &ClipartViewWidget::openFolder);
    connect(m_buttons[Back], &QToolButton::clicked, this, &ClipartViewWidget::back);
    connect(m_buttons[Forward], &QToolButton::clicked, this, &ClipartViewWidget::forward);
    connect(m_buttons[Settings], &QToolButton::clicked, this, &ClipartViewWidget::settings);
    m_buttons[Find]->setCheckable(true);
    // Supplies the idle icon and the texts that makeButton() was given as null for this button.
    setFindLook(false);
    connect(m_buttons[Find], &QToolButton::toggled, this, &ClipartViewWidget::find);
    connect(m_buttons[Painter], &QToolButton::clicked, this, &ClipartViewWidget::openScribbleClicked);
    connect(m_buttons[Favourites], &QToolButton::clicked, this, &ClipartViewWidget::favourites);
    m_buttons[Favourites]->setMenu(m_favouritesMenu);
}

void ClipartViewWidget::init(Qt::DockWidgetArea area)
{
    // The order on screen, which is independent of the enum values; those only index m_buttons.
    const int order[] = {Copy, ZoomIn, ZoomOut, Refresh, UpFolder, OpenFolder, Back, Forward, Settings, Find, Painter, Favourites};
    if (m_buttonLayout) {
        for (int place : order) {
            if (m_buttons[place])
                m_buttonLayout->removeWidget(m_buttons[place]);
        }
        // The strip is nested in the main layout, which deletes its nested layouts along with
        // itself, so it has to go first. The buttons survive because they are children of the
        // panel, not of the layout.
        delete m_buttonLayout;
        m_buttonLayout = nullptr;
    }
    if (m_mainLayout) {
        m_mainLayout->removeWidget(m_iconView);
        // A widget accepts only one top-level layout, so the old one must be gone before the new
        // one is created on this panel.
        delete m_mainLayout;
        m_mainLayout = nullptr;
    }
    // Docked left or right, the buttons form a column to the left of the view; for any other area
    // they form a row above it. The two layouts therefore always run in opposite directions.
    const bool sideways = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
    m_mainLayout = new QBoxLayout(sideways ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    m_buttonLayout = new QBoxLayout(sideways ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_buttonLayout->setContentsMargins(0, 0, 0, 0);
    m_buttonLayout->setSpacing(0);
    m_mainLayout->addLayout(m_buttonLayout);
    createButtons();
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    const int side = icons ? icons->iconSize() : 16;
    for (int place : order) {
        m_buttons[place]->setIconSize(QSize(side, side));
        m_buttonLayout->addWidget(m_buttons[place]);
    }
    // Takes up the spare length, keeping the buttons packed at the start of the strip.
    m_buttonLayout->addStretch();
    m_mainLayout->addWidget(m_iconView);
    updateHistoryButtons();
}

void ClipartViewWidget::setFindLook(bool busy)
{
    QToolButton *button = m_buttons[Find];
    if (!button)
        return;
    if (IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance())
        button->setIcon(icons->icon(busy ? QStringLiteral("stop") : QStringLiteral("search")));
    button->setWhatsThis(busy ? tr("Click here to stop the search.") : tr("Click here to find a file by name."));
    button->setToolTip(busy ? tr("Stop") : tr("Find"));
}

void ClipartViewWidget::setRefreshLook(bool busy)
{
    QToolButton *button = m_buttons[Refresh];
    if (!button)
        return;
    if (IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance())
        button->setIcon(icons->icon(busy ? QStringLiteral("stop") : QStringLiteral("refresh")));
    button->setWhatsThis(busy ? tr("Click here to stop the refresh.") : tr("Click here to refresh the view."));
    button->setToolTip(busy ? tr("Stop") : tr("Refresh"));
}

// --- passed on to the icon view

void ClipartViewWidget::clear()
{
    m_iconView->clear();
}

void ClipartViewWidget::setFileNames(const QStringList &names) { m_iconView->setFileNames(names); }
void ClipartViewWidget::addFileName(const QString &name) { m_iconView->addFileName(name); }
void ClipartViewWidget::setMaxNoImages(int count) { m_iconView->setMaxNoImages(count); }
void ClipartViewWidget::setMaxTextLength(int length) { m_iconView->setMaxTextLength(length); }
void ClipartViewWidget::setShowFileNames(bool on) { m_iconView->setShowFileNames(on); }
void ClipartViewWidget::setShowFileExtensions(bool on) { m_iconView->setShowFileExtensions(on); }
void ClipartViewWidget::setFileIconSize(int size) { m_iconView->setFileIconSize(QSize(size, size)); }
void ClipartViewWidget::setTranslate(bool) {}
void ClipartViewWidget::setLanguage(const QString &) {}

// Switching on also refreshes at once; switching off only clears the view's flag and leaves a
// running refresh alone.
void ClipartViewWidget::setAutoRefresh(bool on)
{
    m_iconView->setAutoRefreshFlag(on);
    if (on)
        m_iconView->refresh();
}

void ClipartViewWidget::setFileOperationsEnabled(bool on)
{
    // The copy button is the panel's one file operation and always shows.
    if (on && m_buttons[Copy])
        m_buttons[Copy]->show();
}

void ClipartViewWidget::settings()
{
    emit settingsClicked();
}

void ClipartViewWidget::openScribbleClicked()
{
    emit openScribble();
}

// --- refresh and find

void ClipartViewWidget::refresh()
{
    // The same button stops a running refresh. The flag is cleared before stopRefresh(), so a
    // refreshEnded signal arriving from that call finds nothing left to do.
    if (m_busyRefreshing) {
        setRefreshLook(false);
        m_busyRefreshing = false;
        m_iconView->stopRefresh();
        return;
    }
    setRefreshLook(true);
    m_busyRefreshing = true;
    // Setting the current folder again with the force argument is what reloads it. The busy flag
    // is already set, so handleRefreshStarted() makes no second change.
    m_iconView->setDirPath(m_iconView->dirPath(), true);
}

// Catches refreshes that did not begin with the button, such as the one from setAutoRefresh(), so
// that the button offers to stop those too.
void ClipartViewWidget::handleRefreshStarted()
{
    if (!m_busyRefreshing) {
        setRefreshLook(true);
        m_busyRefreshing = true;
    }
}

void ClipartViewWidget::handleRefreshEnded()
{
    if (m_busyRefreshing) {
        setRefreshLook(false);
        m_busyRefreshing = false;
    }
}

// Changes only the flag and the button's look; it neither starts nor stops a refresh.
void ClipartViewWidget::setBusyRefreshing(bool busy)
{
    if (busy == m_busyRefreshing)
        return;
    setRefreshLook(busy);
    m_busyRefreshing = busy;
}

// While a search runs, a click means stop, whichever way the button was toggled; otherwise the new
// checked state is passed on.
void ClipartViewWidget::find(bool checked)
{
    if (m_busyFinding)
        emit stopFindClicked();
    else
        emit findToggled(checked);
}

void ClipartViewWidget::setBusyFinding(bool busy)
{
    if (busy == m_busyFinding)
        return;
    setFindLook(busy);
    if (!busy && m_buttons[Find]) {
        // The button is left checked when a search ends, so the next click unchecks it and emits
        // findToggled(false). Signals are blocked because m_busyFinding is still true here: a
        // toggle from setChecked() would reach find() and ask for another stop.
        const QSignalBlocker quiet(m_buttons[Find]);
        m_buttons[Find]->setChecked(true);
    }
    m_busyFinding = busy;
}

// --- copy and zoom

void ClipartViewWidget::copy()
{
    QClipboard *clipboard = QApplication::clipboard();
    // Clearing first means that a copy yielding no data leaves the clipboard empty instead of
    // holding its earlier content.
    clipboard->clear();
    QList<QListWidgetItem *> items;
    if (QListWidgetItem *current = m_iconView->currentItem())
        items.append(current);
    // The clipboard takes ownership of the data object, so it is not deleted here.
    if (QMimeData *data = m_iconView->mimeDataOf(items))
        clipboard->setMimeData(data);
}

void ClipartViewWidget::zoomIn()
{
    if (m_busyRefreshing)
        return;
    const int s = panelOptions()->fileIconSize();
    // Grows by a tenth, rounded down: 24 gives 26. Below 10 the rounding would swallow the step,
    // as 9 gives 9.9 and then 9 again, so the size is raised by one instead.
    int n = int(s * 1.1);
    if (n == s)
        n = s + 1;
    // Caps the size at 256 and disables the button there: 240 would give 264 and becomes 256.
    // Zooming out enables it again.
    if (n > 256) {
        n = 256;
        m_buttons[ZoomIn]->setEnabled(false);
    }
    m_buttons[ZoomOut]->setEnabled(true);
    // Only the shared option is written here; the view's own size is set through
    // setFileIconSize().
    panelOptions()->setFileIconSize(n);
}

void ClipartViewWidget::zoomOut()
{
    if (m_busyRefreshing)
        return;
    const int s = panelOptions()->fileIconSize();
    int n = int(s * 0.9);
    // The lower bound is 16, and reaching it disables the button: 18 gives 16.2, cut to 16, while
    // 20 gives 18 and leaves the button enabled.
    if (n <= 16) {
        n = 16;
        m_buttons[ZoomOut]->setEnabled(false);
    }
    m_buttons[ZoomIn]->setEnabled(true);
    panelOptions()->setFileIconSize(n);
}

} // namespace ClipartView
} // namespace Orvan
