/*
 * Keeps a dock panel's area, position, size and visibility in the user settings. Saving writes
 * them under a group derived from the panel's key; restoring reads that group back and applies the
 * dock area, the hidden flag and the floating rectangle in that order. Both find the main window
 * by walking up the parents and change nothing without one, so they must run while the panel still
 * belongs to its window.
 */
#include "app/dock/DockWidget.h"

#include "app/dock/DockWidgetTables.h"
#include "core/Enums.h"
#include "core/Settings.h"
#include "widgets/controls/ScreenLayout.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QSettings>

namespace Orvan {
namespace DockWidgetMan {

namespace {

QMainWindow *dockMainWindow(const QWidget *panel)
{
    for (QObject *up = panel->parent(); up; up = up->parent()) {
        if (auto *window = qobject_cast<QMainWindow *>(up))
            return window;
    }
    return nullptr;
}

} // namespace

DockWidget::DockWidget(DockWidgetManager *manager, int key, const QString &title, QWidget *parent)
    : QDockWidget(title, parent)
    , m_manager(manager)
    , m_key(key)
    , m_title(title)
{
    // Built from the key, not the title, so a translated or renamed title leaves the object name
    // unchanged.
    setObjectName(QStringLiteral("DockWidget") + Global::Enums::dockWidgetKeyToString(key));
}

DockWidget::~DockWidget() = default;

void DockWidget::closeEvent(QCloseEvent *event)
{
    // Ignoring the event is what keeps the panel open; the base class would accept it and the
    // panel would be hidden.
    if (m_key == Global::Enums::DockPresentationControl) {
        event->ignore();
        return;
    }
    QDockWidget::closeEvent(event);
}

void DockWidget::saveState()
{
    QMainWindow *window = dockMainWindow(this);
    if (!window)
        return;
    QSettings *settings = Util::Settings::userSettings();
    settings->beginGroup(dockWidgetGroup(m_key));
    settings->setValue(QStringLiteral("Dock"), int(window->dockWidgetArea(this)));
    settings->setValue(QStringLiteral("X"), pos().x());
    settings->setValue(QStringLiteral("Y"), pos().y());
    // isHidden reports the panel's own state, whereas isVisible is also false while the window
    // around it is not shown.
    settings->setValue(QStringLiteral("Hidden"), isHidden());
    settings->setValue(QStringLiteral("Floating"), isFloating());
    settings->setValue(QStringLiteral("Width"), width());
    settings->setValue(QStringLiteral("Height"), height());
    settings->endGroup();
}

void DockWidget::restoreState()
{
    QSettings *settings = Util::Settings::userSettings();
    settings->beginGroup(dockWidgetGroup(m_key));
    const QStringList keys = settings->childKeys();
    QMainWindow *window = dockMainWindow(this);
    // A panel with nothing saved keeps the place it was given; the group is still closed, since an
    // open one would prefix later reads.
    if (!window || keys.isEmpty()) {
        settings->endGroup();
        return;
    }
    const auto has = [&keys](const char *key) { return keys.contains(QLatin1String(key)); };
    if (has("Dock")) {
        const auto area = Qt::DockWidgetArea(settings->value(QStringLiteral("Dock")).toInt());
        const bool keepArea = area == Qt::NoDockWidgetArea && has("Floating")
            && !settings->value(QStringLiteral("Floating")).toBool();
        if (!keepArea && area != window->dockWidgetArea(this) && area != Qt::NoDockWidgetArea) {
            window->removeDockWidget(this);
            window->addDockWidget(area, this);
        }
    }
    // A saved false does not show the panel, so restoring can hide a panel here but leaves the
    // decision to show it to the caller.
    if (has("Hidden") && settings->value(QStringLiteral("Hidden")).toBool())
        hide();
    if (has("Floating") && settings->value(QStringLiteral("Floating")).toBool()) {
        bool placed = false;
        if (has("X") && has("Y") && has("Width") && has("Height")) {
            const QRect saved(settings->value(QStringLiteral("X")).toInt(), settings->value(QStringLiteral("Y")).toInt(),
                              settings->value(QStringLiteral("Width")).toInt(),
                              settings->value(QStringLiteral("Height")).toInt());
            // The saved place is where the panel goes, so that same rectangle is tested.
            if (UIUtil::rectOnScreen(saved)) {
                setFloating(true);
                move(saved.topLeft());
                resize(saved.size());
                placed = true;
            }
        }
        // Reached when part of the rectangle is missing or it lies off screen, for instance on a
        // monitor no longer attached: the panel is docked instead of floating out of reach.
        if (!placed)
            setFloating(false);
    }
    settings->endGroup();
}

} // namespace DockWidgetMan
} // namespace Orvan
