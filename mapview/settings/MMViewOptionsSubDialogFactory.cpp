/*
 * Supplies the settings dialogs with the page, its title and icon, and the options container it
 * edits. registerKind() hands the page table a callback, and the single factory comes into being
 * when that callback runs. A container made by createSettingsContainer() is of the type that
 * createPage() expects to be given.
 */
#include "mapview/settings/MMViewOptionsSubDialogFactory.h"

#include "framework/icons/SVGIconDatabase.h"
#include "framework/options/MMViewOptionsContainer.h"
#include "framework/pages/SettingsPageFactoryTable.h"
#include "framework/settings/FeatureManager.h"
#include "mapview/settings/MMViewOptionsDialog.h"

namespace Orvan {
namespace MMViewOptionsUI {

namespace {

// The settings dialog shows page icons at this size.
const int PageIconSize = 48;

} // namespace

MMViewOptionsSubDialogFactory *MMViewOptionsSubDialogFactory::s_instance = nullptr;

MMViewOptionsSubDialogFactory::MMViewOptionsSubDialogFactory() = default;

// Clears the shared pointer so that instance() does not return a deleted factory and
// createSubDialogFactory() can make a new one.
MMViewOptionsSubDialogFactory::~MMViewOptionsSubDialogFactory()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void MMViewOptionsSubDialogFactory::createSubDialogFactory()
{
    if (!s_instance)
        s_instance = new MMViewOptionsSubDialogFactory;
}

MMViewOptionsSubDialogFactory *MMViewOptionsSubDialogFactory::instance()
{
    return s_instance;
}

void MMViewOptionsSubDialogFactory::registerKind()
{
    OrvanUtil::SettingsPageFactoryTable::registerKind(OrvanUtil::SettingsPageKind::MapOptions,
                                                       [](OrvanBase::Container *) { createSubDialogFactory(); });
}

QString MMViewOptionsSubDialogFactory::title()
{
    return tr("Ideamap View");
}

QPixmap MMViewOptionsSubDialogFactory::icon()
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    // Without an icon database the page gets a null pixmap.
    return icons ? icons->pixmap(QStringLiteral("mindmapview"), PageIconSize) : QPixmap();
}

bool MMViewOptionsSubDialogFactory::isEnabled()
{
    return FeatureMan::FeatureManager::isEnabled(FeatureMan::EditIdeaMap);
}

OrvanUtil::SettingsSubDialog *MMViewOptionsSubDialogFactory::createPage(UIUtil::SettingsContainer *container,
                                                                        QObject *, QWidget *parent)
{
    // A container of another type is passed on as null, and the page then shows its built-in
    // values and saves nothing. A non-null parent widget owns the page.
    return new MMViewOptionsDialog(dynamic_cast<MMViewOptionsContainer *>(container), parent);
}

UIUtil::SettingsContainer *MMViewOptionsSubDialogFactory::createSettingsContainer(Util::VariableContainer *store,
                                                                                  UIUtil::VariableTable *table)
{
    return new MMViewOptionsContainer(store, table);
}

int MMViewOptionsSubDialogFactory::pageNumber()
{
    return PageNumber;
}

bool MMViewOptionsSubDialogFactory::isOptionsPage()
{
    return true;
}

} // namespace MMViewOptionsUI
} // namespace Orvan
