/*
 * Offers the map view settings page to the settings framework through a single factory object.
 * registerKind hands over a callback, and the factory comes into being when that callback runs;
 * until then instance() returns null. The framework then asks the factory for title, icon,
 * position and the page itself, which works directly on the document.
 */
#include "mapview/settings/MMViewSettingsSubDialogFactory.h"

#include "framework/icons/SVGIconDatabase.h"
#include "framework/pages/SettingsPageFactoryTable.h"
#include "framework/settings/FeatureManager.h"
#include "mapview/settings/MMViewSettingsDialog.h"

namespace Orvan {
namespace MMViewSettingsUI {

namespace {

// The settings dialog shows page icons at this size.
const int PageIconSize = 48;

} // namespace

MMViewSettingsSubDialogFactory *MMViewSettingsSubDialogFactory::s_instance = nullptr;

MMViewSettingsSubDialogFactory::MMViewSettingsSubDialogFactory() = default;

MMViewSettingsSubDialogFactory::~MMViewSettingsSubDialogFactory()
{
    // Resets the pointer so that instance() does not hand out a deleted factory and a later
    // createSubDialogFactory can make a new one.
    if (s_instance == this)
        s_instance = nullptr;
}

void MMViewSettingsSubDialogFactory::createSubDialogFactory()
{
    if (!s_instance)
        s_instance = new MMViewSettingsSubDialogFactory;
}

MMViewSettingsSubDialogFactory *MMViewSettingsSubDialogFactory::instance()
{
    return s_instance;
}

void MMViewSettingsSubDialogFactory::registerKind()
{
    // The callback ignores its container, and running it again is harmless because an existing
    // factory is kept.
    OrvanUtil::SettingsPageFactoryTable::registerKind(OrvanUtil::SettingsPageKind::MapSettings,
                                                       [](OrvanBase::Container *) { createSubDialogFactory(); });
}

QString MMViewSettingsSubDialogFactory::title()
{
    return tr("Ideamap View");
}

QPixmap MMViewSettingsSubDialogFactory::icon()
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    // Without an icon database the page gets a null pixmap.
    return icons ? icons->pixmap(QStringLiteral("mindmapview"), PageIconSize) : QPixmap();
}

bool MMViewSettingsSubDialogFactory::isEnabled()
{
    return FeatureMan::FeatureManager::isEnabled(FeatureMan::EditIdeaMap);
}

OrvanUtil::SettingsSubDialog *MMViewSettingsSubDialogFactory::createPage(UIUtil::SettingsContainer *,
                                                                         QObject *document, QWidget *parent)
{
    return new MMViewSettingsDialog(document, parent);
}

UIUtil::SettingsContainer *MMViewSettingsSubDialogFactory::createSettingsContainer(Util::VariableContainer *,
                                                                                   UIUtil::VariableTable *)
{
    // There is no options container to make, which fits createPage ignoring its container
    // argument.
    return nullptr;
}

int MMViewSettingsSubDialogFactory::pageNumber()
{
    return PageNumber;
}

bool MMViewSettingsSubDialogFactory::isOptionsPage()
{
    return false;
}

} // namespace MMViewSettingsUI
} // namespace Orvan
