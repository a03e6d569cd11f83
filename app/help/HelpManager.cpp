#include "app/help/HelpManager.h"

#include "app/help/HelpAboutDialogImpl.h"
#include "app/help/HelpLib.h"
#include "app/help/HelpSupportDialogImpl.h"
#include "app/startup/ProductIdentity.h"
#include "app/update/UpdateInfoDialog.h"
#include "core/ApplicationStrings.h"
#include "framework/icons/SVGDatabaseImpl.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/views/PopupMenuProvider.h"
#include "richtext/UrlOpening.h"

#include <QAction>
#include <QDialog>
#include <QIcon>
#include <QMenu>
#include <QPicture>
#include <QWidget>

namespace Orvan {
namespace HelpMan {

namespace {

constexpr int kHelpManagerCode = 13;
const char kHelpGroup[] = "help";
constexpr int kHelpMenuId = 5;

QIcon helpIcon(const QString &name)
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    return icons && !name.isEmpty() ? icons->icon(name) : QIcon();
}

QString identity(int kind)
{
    return QString::fromUtf8(Util::ApplicationStrings::get(kind));
}

} // namespace

HelpManager::HelpManager(QObject *container)
    : Manager(kHelpManagerCode, container)
{
    setObjectName(QStringLiteral("HelpManager"));
}

HelpManager::~HelpManager()
{
    clearUI();
}

void HelpManager::registerKind()
{
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::Help, [](OrvanBase::Container *container) {
        auto *manager = new HelpManager(container);
        container->setHelpManager(manager);
        return manager;
    });
}

QString HelpManager::name() const
{
    return tr("HelpManager");
}

QAction *HelpManager::action(const QString &name) const
{
    return m_actions.value(name).data();
}

QWidget *HelpManager::windowWidget() const
{
    OrvanBase::Container *owner = container();
    return owner ? qobject_cast<QWidget *>(owner->docWindow()) : nullptr;
}

QAction *HelpManager::makeAction(const QString &name, const QString &icon, const QString &text)
{
    auto *command = new QAction(helpIcon(icon), text, nullptr);
    command->setObjectName(name);
    m_actions.insert(name, command);
    if (OrvanBase::Container *owner = container())
        owner->registry()->registerAction(command, QLatin1String(kHelpGroup), name);
    return command;
}

void HelpManager::setup(int pass, QObject *window)
{
    if (!window)
        return;
    if (pass == 0)
        createCommands();
    else if (pass == 1)
        placeCommands(window);
}

void HelpManager::createCommands()
{
    // In the icon theme "help" is a life belt and "helpsupport" an information sign: given
    // the other way round, each command shows what it does.
    connect(makeAction(QStringLiteral("helpabout"), QStringLiteral("information"), tr("&About...")),
            &QAction::triggered, this, &HelpManager::about);

    QAction *home = makeAction(QStringLiteral("homepage"), QString(), tr("Product &Home"));
    if (QWidget *window = windowWidget())
        home->setIcon(window->windowIcon());
    home->setToolTip(tr("Goto the product home page for %1").arg(identity(OrvanApp::ProductWebSite)));
    // A product without a home page has nothing to open.
    home->setEnabled(!identity(OrvanApp::ProductWebSite).isEmpty());
    connect(home, &QAction::triggered, this, &HelpManager::website);

    connect(makeAction(QStringLiteral("technicalsupport"), QStringLiteral("help"), tr("&Support...")),
            &QAction::triggered, this, &HelpManager::technicalSupport);

    if (!UpdateInfoUI::UpdateInfoDialog::isUpdateCheckDisabled())
        connect(makeAction(QStringLiteral("checkforupdates"), QStringLiteral("helpupdate"), tr("&Updates...")),
                &QAction::triggered, this, &HelpManager::checkForUpdates);
}

void HelpManager::placeCommands(QObject *window)
{
    auto *widget = qobject_cast<QWidget *>(window);
    auto *menus = OrvanBase::managerInterface<OrvanBase::PopupMenuProvider>(container(),
                                                                            OrvanBase::ManagerKind::PopupMenus);
    QMenu *helpMenu = menus ? menus->menu(kHelpMenuId, widget) : nullptr;
    if (!helpMenu)
        return;
    if (!helpMenu->actions().isEmpty())
        helpMenu->addSeparator();
    m_supportMenu = helpMenu->addMenu(tr("S&upport"));
    for (const char *name : {"technicalsupport", "homepage", "checkforupdates"}) {
        if (QAction *command = action(QLatin1String(name)))
            m_supportMenu->addAction(command);
    }
    helpMenu->addAction(action(QStringLiteral("helpabout")));
}

void HelpManager::connectDocumentLocks()
{
}

void HelpManager::updateButtons()
{
}

void HelpManager::clearUI()
{
    for (const QPointer<QAction> &command : qAsConst(m_actions))
        delete command.data();
    m_actions.clear();
    delete m_supportMenu.data();
}

void HelpManager::technicalSupport()
{
    HelpLib::HelpSupportDialogImpl *dialog = HelpLib::createSupportDialog(windowWidget(), true);
    if (!dialog)
        return;
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->open();
}

void HelpManager::website()
{
    const QString address = identity(OrvanApp::ProductWebSite);
    if (!address.isEmpty())
        UIUtil::openUrl(address);
}

void HelpManager::about()
{
    QPicture picture;
    if (IconDB::SVGDatabaseImpl *pictures = IconDB::SVGDatabaseImpl::existingInstance())
        picture = pictures->picture(QStringLiteral("SplashPicture.svg"));
    HelpLib::HelpAboutDialogImpl *dialog = HelpLib::createAboutDialog(picture, windowWidget(), false, true);
    dialog->setAttribute(Qt::WA_QuitOnClose, false);
    dialog->open();
}

void HelpManager::checkForUpdates()
{
    UpdateInfoUI::UpdateInfoDialog::showUpdateInfo(windowWidget(), true, false);
}

} // namespace HelpMan
} // namespace Orvan
