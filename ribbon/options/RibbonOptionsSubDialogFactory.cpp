/*
 * Supplies one settings page to the options dialogs: its title, icon, number, widget and settings
 * container. registerKind() hands the page table a callback, and the first call of instance()
 * builds the single factory. The dock widget manager given to that first call is held weakly and
 * passed on to each page that createPage() makes.
 */
#include "ribbon/options/RibbonOptionsSubDialogFactory.h"

#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerKind.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/options/RibbonOptionsSettingsContainer.h"
#include "framework/pages/SettingsPageFactoryTable.h"
#include "ribbon/options/RibbonOptionsDialog.h"

namespace Orvan {
namespace RibbonOptionsUI {

RibbonOptionsSubDialogFactory *RibbonOptionsSubDialogFactory::s_instance = nullptr;

RibbonOptionsSubDialogFactory *RibbonOptionsSubDialogFactory::instance(QObject *dockWidgetManager)
{
    // The argument counts only while no factory exists. If the first call comes without a manager,
    // the pages get null for as long as this factory lives.
    if (!s_instance)
        s_instance = new RibbonOptionsSubDialogFactory(dockWidgetManager);
    return s_instance;
}

void RibbonOptionsSubDialogFactory::registerKind()
{
    // The manager can be looked up only in a container, so the factory is made inside the
    // callback, which receives one.
    OrvanUtil::SettingsPageFactoryTable::registerKind(OrvanUtil::SettingsPageKind::Ribbon,
                                                       [](OrvanBase::Container *container) {
                                                           instance(OrvanBase::managerOfKind(
                                                               container, OrvanBase::ManagerKind::DockWidgets));
                                                       });
}

RibbonOptionsSubDialogFactory::RibbonOptionsSubDialogFactory(QObject *dockWidgetManager)
    : m_dockWidgetManager(dockWidgetManager)
{
}

RibbonOptionsSubDialogFactory::~RibbonOptionsSubDialogFactory()
{
    // Clearing the pointer lets a later instance() build a new factory instead of returning a
    // deleted one.
    if (s_instance == this)
        s_instance = nullptr;
}

QString RibbonOptionsSubDialogFactory::title()
{
    return tr("Ribbon");
}

QPixmap RibbonOptionsSubDialogFactory::icon()
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    return icons ? icons->pixmap(QStringLiteral("PictureViewer")) : QPixmap();
}

bool RibbonOptionsSubDialogFactory::isEnabled()
{
    return false;
}

Orvan::OrvanUtil::SettingsSubDialog *RibbonOptionsSubDialogFactory::createPage(Orvan::UIUtil::SettingsContainer *container,
                                                                               QObject *, QWidget *parent)
{
    // data() is null once the manager has been destroyed, so the page never receives a dangling
    // pointer.
    return new RibbonOptionsDialog(container, m_dockWidgetManager.data(), parent);
}

Orvan::UIUtil::SettingsContainer *RibbonOptionsSubDialogFactory::createSettingsContainer(
    Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
{
    return new RibbonOptionsSettingsContainer(store, table);
}

int RibbonOptionsSubDialogFactory::pageNumber()
{
    return PageNumber;
}

bool RibbonOptionsSubDialogFactory::isOptionsPage()
{
    return true;
}

} // namespace RibbonOptionsUI
} // namespace Orvan
