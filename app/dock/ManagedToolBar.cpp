/*
 * Wraps a window's tool bar so that its visibility follows two separate switches and its placement
 * can be kept in the settings. The constructor prepares the bar and passes its signals on as
 * signals of the wrapper. The switch setters end in applyVisibility(), which combines both
 * switches. saveState() and restoreState() share a settings group named from the bar's key and
 * leave a bar alone that was created as not saved. A QPointer holds the bar and turns null when
 * the bar is deleted, so it is tested before use.
 */
#include "app/dock/ManagedToolBar.h"

#include "app/dock/DockWidgetTables.h"
#include "core/Settings.h"
#include "widgets/ProgramOptions.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "widgets/windows/MainWindow.h"

#include <QLayout>
#include <QMainWindow>
#include <QSettings>
#include <QToolBar>

namespace Orvan {
namespace DockWidgetMan {

ManagedToolBar::ManagedToolBar(DockWidgetManager *manager, int key, bool saved, QMainWindow *window,
                               const QString &title, Qt::Orientation orientation, QToolBar *toolBar)
    : m_toolBar(toolBar)
    , m_manager(manager)
    , m_key(key)
    , m_saved(saved)
    , m_title(title)
{
    // Without a bar the object keeps its key and title, and nothing is connected.
    if (!toolBar)
        return;
    toolBar->setWindowTitle(title);
    if (auto *managed = qobject_cast<OrvanWidgets::MainWindow *>(window))
        managed->registerToolBar(toolBar);
    toolBar->setMovable(false);
    toolBar->setOrientation(orientation);
    if (QLayout *layout = toolBar->layout())
        layout->setContentsMargins(0, 0, 0, 0);
    if (OrvanWidgets::programOptions()->usesTextLabel())
        toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Connected after the set-up above, so the initial movability, orientation and button style
    // are not sent out as changes.
    connect(toolBar, &QToolBar::actionTriggered, this, &ManagedToolBar::actionTriggered);
    connect(toolBar, &QToolBar::allowedAreasChanged, this, &ManagedToolBar::allowedAreasChanged);
    connect(toolBar, &QToolBar::iconSizeChanged, this, &ManagedToolBar::iconSizeChanged);
    connect(toolBar, &QToolBar::movableChanged, this, &ManagedToolBar::movableChanged);
    connect(toolBar, &QToolBar::orientationChanged, this, &ManagedToolBar::orientationChanged);
    connect(toolBar, &QToolBar::toolButtonStyleChanged, this, &ManagedToolBar::toolButtonStyleChanged);
    connect(toolBar, &QToolBar::topLevelChanged, this, &ManagedToolBar::topLevelChanged);
    connect(toolBar, &QToolBar::visibilityChanged, this, &ManagedToolBar::visibilityChanged);
}

ManagedToolBar::~ManagedToolBar() = default;

QToolBar *ManagedToolBar::toolBar() const
{
    return m_toolBar.data();
}

// Both switches must agree: if the view turns the bar off while the user has it off too, the user
// turning it on again leaves it hidden until the view wants it.
void ManagedToolBar::applyVisibility()
{
    if (m_toolBar)
        m_toolBar->setVisible(!m_userDisabled && m_contextEnabled);
}

void ManagedToolBar::setUserEnabled(bool enabled)
{
    m_userDisabled = !enabled;
    applyVisibility();
}

void ManagedToolBar::toggleUserEnabled()
{
    m_userDisabled = !m_userDisabled;
    applyVisibility();
}

void ManagedToolBar::setContextEnabled(bool enabled)
{
    m_contextEnabled = enabled;
    applyVisibility();
}

// Recorded in neither switch, so the next applyVisibility() overrides it.
void ManagedToolBar::setVisible(bool visible)
{
    if (m_toolBar)
        m_toolBar->setVisible(visible);
}

void ManagedToolBar::setIconSize(int size)
{
    if (m_toolBar)
        m_toolBar->setIconSize(QSize(size, size));
}

bool ManagedToolBar::isEmpty() const
{
    // Counting the bar's children would also count the helpers Qt gives every bar.
    return !m_toolBar || m_toolBar->actions().isEmpty();
}

bool ManagedToolBar::isEnabled() const
{
    return m_toolBar && m_toolBar->isEnabled();
}

bool ManagedToolBar::isHidden() const
{
    return m_toolBar && m_toolBar->isHidden();
}

// Climbs the parent chain, so a bar nested in another widget still finds its nearest main window.
QMainWindow *ManagedToolBar::mainWindow() const
{
    for (QObject *up = m_toolBar ? m_toolBar->parent() : nullptr; up; up = up->parent()) {
        if (auto *window = qobject_cast<QMainWindow *>(up))
            return window;
    }
    return nullptr;
}

void ManagedToolBar::saveState()
{
    // A window found here also proves that the bar exists, since the search starts at the bar; the
    // lines below rely on that.
    QMainWindow *window = mainWindow();
    if (!m_saved || !window)
        return;
    QSettings *settings = Util::Settings::userSettings();
    settings->beginGroup(toolBarGroup(m_key));
    settings->setValue(QStringLiteral("Dock"), int(window->toolBarArea(m_toolBar)));
    settings->setValue(QStringLiteral("NextLine"), window->toolBarBreak(m_toolBar));
    settings->setValue(QStringLiteral("X"), m_toolBar->pos().x());
    settings->setValue(QStringLiteral("Y"), m_toolBar->pos().y());
    // Stored as enabled, the opposite of the member, to suit setUserEnabled() on reading. The
    // view's switch is not stored.
    settings->setValue(QStringLiteral("UserEnabled"), !m_userDisabled);
    settings->setValue(QStringLiteral("Orientation"), int(m_toolBar->orientation()));
    settings->endGroup();
}

bool ManagedToolBar::restoreState()
{
    if (!m_saved)
        return false;
    QMainWindow *window = mainWindow();
    QSettings *settings = Util::Settings::userSettings();
    settings->beginGroup(toolBarGroup(m_key));
    const QStringList keys = settings->childKeys();
    // The group is already open, so this early return has to close it too, or it would prefix
    // later keys used on the settings object.
    if (!window || keys.isEmpty()) {
        settings->endGroup();
        return false;
    }
    const auto has = [&keys](const char *key) { return keys.contains(QLatin1String(key)); };
    if (has("Dock") && has("NextLine")) {
        const auto area = Qt::ToolBarArea(settings->value(QStringLiteral("Dock")).toInt());
        // toInt() gives 0, Qt::NoToolBarArea, for an unreadable value, and the bar then stays
        // where it is. removeToolBar() hides the bar, hence the show() after adding it again.
        if (area != window->toolBarArea(m_toolBar) && area != Qt::NoToolBarArea) {
            window->removeToolBar(m_toolBar);
            window->addToolBar(area, m_toolBar);
            m_toolBar->show();
        }
        const bool nextLine = settings->value(QStringLiteral("NextLine")).toBool();
        // Compared after the move, because the break depends on the bar's place in its present
        // area.
        if (window->toolBarBreak(m_toolBar) != nextLine) {
            if (nextLine)
                window->insertToolBarBreak(m_toolBar);
            else
                window->removeToolBarBreak(m_toolBar);
        }
    }
    if (has("X") && has("Y"))
        m_toolBar->move(settings->value(QStringLiteral("X")).toInt(), settings->value(QStringLiteral("Y")).toInt());
    // Has to follow the show() above, which ignores the switches.
    if (has("UserEnabled"))
        setUserEnabled(settings->value(QStringLiteral("UserEnabled")).toBool());
    if (has("Orientation"))
        m_toolBar->setOrientation(Qt::Orientation(settings->value(QStringLiteral("Orientation")).toInt()));
    settings->endGroup();
    return true;
}

} // namespace DockWidgetMan
} // namespace Orvan
