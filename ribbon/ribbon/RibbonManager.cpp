/*
 * Builds the ribbon of one main window in two set-up passes, then drives its contextual pages and
 * its minimised state. Pass 1 stores the toggle's two icons and the button sizes; pass 2 uses both
 * while it adds the toggle, fills the File menu and has a builder turn the tables into pages and
 * groups. Private keeps the results, and the lookups at the end read them from there. The bar is
 * not kept: it is fetched from the container's main window for each use, so callers check it for
 * null.
 */
#include "ribbon/ribbon/RibbonManager.h"

#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/views/RibbonWindowIF.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonGroup.h"
#include "platform/ribbon/RibbonMainWindow.h"
#include "platform/ribbon/RibbonPage.h"
#include "platform/ribbon/RibbonQuickAccessBar.h"
#include "platform/ribbon/RibbonStyle.h"
#include "platform/ribbon/RibbonSystemMenu.h"
#include "ribbon/ribbon/RibbonBuilder.h"
#include "ribbon/ribbon/RibbonFileMenu.h"
#include "ribbon/ribbon/RibbonTables.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QIcon>
#include <QKeySequence>
#include <QMainWindow>
#include <QPair>
#include <QPoint>
#include <QPointer>

namespace Orvan {
namespace RibbonMan {

namespace {
constexpr int kRibbonManagerCode = 27;
} // namespace

struct RibbonManager::Private
{
    RibbonContent content;
    QPointer<QAction> systemAction;
    QPointer<QAction> minimizeAction;
    QIcon minimizeIcon;
    QIcon maximizeIcon;
    // The fixed page that was current when a contextual page took over; it comes back when
    // that page goes, instead of whichever page stands beside it.
    QPointer<RibbonKit::RibbonPage> pageBeforeContext;
};

RibbonManager::RibbonManager(QObject *container)
    : Manager(kRibbonManagerCode, container)
    , d(new Private)
{
    setObjectName(QStringLiteral("RibbonManager"));
}

// Defaulted here rather than in the header, because unique_ptr needs the complete Private to
// delete it.
RibbonManager::~RibbonManager() = default;

void RibbonManager::registerKind()
{
    // The lambda captures nothing: the container comes as its argument and is given the new
    // manager before the pointer is returned.
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::Ribbon, [](OrvanBase::Container *container) {
        auto *manager = new RibbonManager(container);
        container->setRibbonManager(manager);
        return manager;
    });
}

QString RibbonManager::name() const
{
    return tr("Ribbon Manager");
}

RibbonKit::RibbonBar *RibbonManager::ribbonBar() const
{
    OrvanBase::Container *owner = container();
    auto *window = owner ? qobject_cast<RibbonKit::RibbonMainWindow *>(owner->mainWindow()) : nullptr;
    return window ? window->ribbonBar() : nullptr;
}

// Separate from ribbonBar(), as a window can own a bar and still report that it does not use it;
// setup() then hides that bar. A window without the interface fails the cast and counts as not
// using the ribbon.
bool RibbonManager::windowUsesRibbon() const
{
    OrvanBase::Container *owner = container();
    auto *ribbonWindow = owner ? dynamic_cast<OrvanBase::RibbonWindowIF *>(owner->mainWindow()) : nullptr;
    return ribbonWindow && ribbonWindow->isRibbonWindow();
}

// Each limit belongs to the step it closes: 24 gives 32 and 16, 25 already gives 40 and 20, and
// sizes above 48 share the last pair. Zero and negative sizes fall into the first. The small icon
// is half the large one except in the first pair.
QPair<int, int> RibbonManager::ribbonIconSizes(int iconSize)
{
    // The program's icon sizes (16 to 64 pixels for tiny to huge) give the ribbon's large and
    // small buttons; "small", the first choice, keeps the ribbon's usual 32 and 16.
    if (iconSize <= 16)
        return {24, 16};
    if (iconSize <= 24)
        return {32, 16};
    if (iconSize <= 32)
        return {40, 20};
    if (iconSize <= 48)
        return {48, 24};
    return {64, 32};
}

void RibbonManager::setup(int pass, QObject *)
{
    OrvanBase::Container *owner = container();
    if (!d || !owner || !owner->mainWindow())
        return;
    if (!windowUsesRibbon()) {
        if (RibbonKit::RibbonBar *bar = ribbonBar())
            bar->setVisible(false);
        return;
    }
    // Icons and metrics must be in place before pass 2, since the build reads the small icon size
    // and puts the stored icons on the toggle. Without an icon database the icons stay empty and
    // the metrics unchanged.
    if (pass == 1) {
        if (IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance()) {
            d->minimizeIcon = icons->icon(QStringLiteral("ribbonminimize"));
            d->maximizeIcon = icons->icon(QStringLiteral("ribbonmaximize"));
            const QPair<int, int> sizes = ribbonIconSizes(icons->iconSize());
            RibbonKit::RibbonMetrics::setIconSizes(sizes.first, sizes.second);
        }
    } else if (pass == 2) {
        buildRibbon(owner->mainWindow());
    }
}

void RibbonManager::buildRibbon(QWidget *window)
{
    RibbonKit::RibbonBar *bar = ribbonBar();
    OrvanBase::UIWidgetRegistry *registry = container() ? container()->registry() : nullptr;
    if (!bar || !registry)
        return;
    addMinimizeCommand(bar);
    const int small = RibbonKit::RibbonMetrics::smallIcon();
    bar->quickAccessBar()->setIconSize(QSize(small, small));

    QAction *system = bar->addSystemButton(tr("&File"));
    d->systemAction = system;
    fillRibbonFileMenu(qobject_cast<RibbonKit::RibbonSystemMenu *>(system->menu()), registry, window);

    RibbonBuilder builder(bar, registry, &d->content);
    builder.build(ribbonPages(), ribbonGroups(), ribbonItems());
}

void RibbonManager::addMinimizeCommand(RibbonKit::RibbonBar *bar)
{
    // Icon and text are provisional; the update at the end of this method sets them from the bar's
    // present state.
    QAction *minimize = bar->addAction(d->maximizeIcon, tr("Minimize the Ribbon"));
    minimize->setObjectName(QStringLiteral("minimizeribbon"));
    minimize->setCheckable(true);
    minimize->setStatusTip(tr("Show only the tab names on the Ribbon"));
    minimize->setShortcut(QKeySequence(tr("Ctrl+F1")));
    d->minimizeAction = minimize;
    // A click or the shortcut arrives as triggered and changes the bar, whose minimizationChanged
    // then refreshes the action. The setChecked() in that refresh does not emit triggered, so the
    // circle ends there.
    connect(minimize, &QAction::triggered, this, &RibbonManager::minimizeTitanRibbonToggle);
    connect(bar, &RibbonKit::RibbonBar::minimizationChanged, this, &RibbonManager::updateMinimizeTitanRibbonAction);
    updateMinimizeTitanRibbonAction(bar->isMinimized());
}

void RibbonManager::connectDocumentLocks()
{
}

void RibbonManager::clearUI()
{
}

void RibbonManager::updateButtons()
{
}

void RibbonManager::minimizeRibbonToggle()
{
    if (RibbonKit::RibbonBar *bar = ribbonBar())
        bar->setMinimized(!bar->isMinimized());
}

void RibbonManager::minimizeTitanRibbonToggle()
{
    minimizeRibbonToggle();
}

void RibbonManager::updateMinimizeRibbonAction(bool minimized)
{
    updateMinimizeTitanRibbonAction(minimized);
}

// Icon and text stand for what the next click will do, while the check mark tells the present
// state. Does nothing before the action exists or once it is deleted.
void RibbonManager::updateMinimizeTitanRibbonAction(bool minimized)
{
    QAction *minimize = d ? d->minimizeAction.data() : nullptr;
    if (!minimize)
        return;
    minimize->setChecked(minimized);
    if (minimized) {
        minimize->setIcon(d->maximizeIcon);
        minimize->setText(tr("Maximize the Ribbon"));
        minimize->setStatusTip(tr("Show the entire Ribbon."));
    } else {
        minimize->setIcon(d->minimizeIcon);
        minimize->setText(tr("Minimize the Ribbon"));
        minimize->setStatusTip(tr("Show only the tab names on the Ribbon"));
    }
}

void RibbonManager::showContextPage(const QString &key)
{
    RibbonKit::RibbonPage *target = page(key);
    RibbonKit::RibbonBar *bar = ribbonBar();
    if (!target || !bar)
        return;
    // Only a fixed page is remembered. Going from Style to Table and on to Image leaves Style
    // stored, so hiding Image leads back to Style and not to Table.
    RibbonKit::RibbonPage *current = bar->currentPage();
    if (current && !isContextualPage(current))
        d->pageBeforeContext = current;
    target->show();
    bar->setCurrentPageIndex(bar->pageIndex(target));
}

void RibbonManager::hideContextPage(const QString &key)
{
    RibbonKit::RibbonPage *target = page(key);
    if (!target)
        return;
    RibbonKit::RibbonBar *bar = ribbonBar();
    // Read before hide(), since hiding the page can make the bar choose another one. A null bar
    // makes this false, which also keeps the last line from using it.
    const bool wasCurrent = bar && bar->currentPage() == target;
    target->hide();
    // Null if the page was deleted meanwhile; then, or when that page is hidden, the bar's own
    // choice stands. Hiding a page that was not in front leaves the current one alone.
    RibbonKit::RibbonPage *before = d->pageBeforeContext.data();
    if (wasCurrent && before && before->isPageVisible())
        bar->setCurrentPageIndex(bar->pageIndex(before));
}

// Compares addresses, so the caller must rule out null first: a contextual key without a page
// would match it.
bool RibbonManager::isContextualPage(const RibbonKit::RibbonPage *candidate) const
{
    for (const RibbonPageDef *def = ribbonPages(); def->key; ++def) {
        if (def->contextual && page(QLatin1String(def->key)) == candidate)
            return true;
    }
    return false;
}

void RibbonManager::primeSystemMenu()
{
    if (!d || !windowUsesRibbon() || !d->systemAction)
        return;
    auto *menu = qobject_cast<RibbonKit::RibbonSystemMenu *>(d->systemAction->menu());
    // A menu the user has open already is left alone.
    if (!menu || menu->isVisible())
        return;
    // Laid out ahead of its first opening, without showing it: shown and closed again, a
    // menu can keep the window's activation on platforms without a window manager.
    menu->ensurePolished();
    // Polishing comes first because style and font decide the size hint that adjustSize() takes.
    menu->adjustSize();
}

RibbonKit::RibbonPage *RibbonManager::page(const QString &key) const
{
    return d ? d->content.pages.value(key).data() : nullptr;
}

RibbonKit::RibbonGroup *RibbonManager::group(const QString &key) const
{
    return d ? d->content.groups.value(key).data() : nullptr;
}

QStringList RibbonManager::pageKeys() const
{
    return d ? d->content.pages.keys() : QStringList();
}

QStringList RibbonManager::groupKeys() const
{
    return d ? d->content.groups.keys() : QStringList();
}

QAction *RibbonManager::systemAction() const
{
    return d ? d->systemAction.data() : nullptr;
}

QAction *RibbonManager::minimizeAction() const
{
    return d ? d->minimizeAction.data() : nullptr;
}

// Mirrors deleted since the build are skipped, so the result holds no null but can be shorter than
// the stored list.
QList<QComboBox *> RibbonManager::comboMirrors() const
{
    QList<QComboBox *> mirrors;
    for (const QPointer<QComboBox> &mirror : d->content.comboMirrors) {
        if (mirror)
            mirrors.append(mirror);
    }
    return mirrors;
}

QList<QFontComboBox *> RibbonManager::fontComboMirrors() const
{
    QList<QFontComboBox *> mirrors;
    for (const QPointer<QFontComboBox> &mirror : d->content.fontComboMirrors) {
        if (mirror)
            mirrors.append(mirror);
    }
    return mirrors;
}

} // namespace RibbonMan
} // namespace Orvan
