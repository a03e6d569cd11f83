/*
 * Supplies the clip-art viewer's options page, its title and icon, and the container that holds
 * its values. Registration stores a function that creates the single factory when it is called, so
 * nothing is built at that point. The page and the container are made separately, and the page is
 * handed its container as an argument.
 */
#include "media/clipart/options/ClipartViewOptionsSubDialogFactory.h"

#include "framework/icons/SVGIconDatabase.h"
#include "framework/options/ClipartViewOptionsSettingsContainer.h"
#include "framework/pages/SettingsPageFactoryTable.h"
#include "media/clipart/options/ClipartViewOptionsDialog.h"

namespace Orvan {
namespace ClipartViewOptionsUI {

ClipartViewOptionsSubDialogFactory *ClipartViewOptionsSubDialogFactory::s_instance = nullptr;

ClipartViewOptionsSubDialogFactory *ClipartViewOptionsSubDialogFactory::instance()
{
    // Created on first use and not guarded by a lock, so the first calls must not come from
    // several threads at once.
    if (!s_instance)
        s_instance = new ClipartViewOptionsSubDialogFactory;
    return s_instance;
}

void ClipartViewOptionsSubDialogFactory::registerKind()
{
    OrvanUtil::SettingsPageFactoryTable::registerKind(OrvanUtil::SettingsPageKind::ClipartViewer,
                                                       [](OrvanBase::Container *) { instance(); });
}

ClipartViewOptionsSubDialogFactory::ClipartViewOptionsSubDialogFactory() = default;

ClipartViewOptionsSubDialogFactory::~ClipartViewOptionsSubDialogFactory()
{
    // Clears the pointer when the shared factory is deleted, so a later instance() creates a new
    // one instead of returning a dead object.
    if (s_instance == this)
        s_instance = nullptr;
}

QString ClipartViewOptionsSubDialogFactory::title()
{
    return tr("Clipart Viewer");
}

QPixmap ClipartViewOptionsSubDialogFactory::icon()
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    // Without an icon database the page gets an empty pixmap.
    return icons ? icons->pixmap(QStringLiteral("PictureViewer")) : QPixmap();
}

bool ClipartViewOptionsSubDialogFactory::isEnabled()
{
    return true;
}

Orvan::OrvanUtil::SettingsSubDialog *ClipartViewOptionsSubDialogFactory::createPage(
    Orvan::UIUtil::SettingsContainer *container, QObject *document, QWidget *parent)
{
    // The parent given here owns the page in the usual Qt way.
    return new ClipartViewOptionsDialog(container, document, parent);
}

Orvan::UIUtil::SettingsContainer *ClipartViewOptionsSubDialogFactory::createSettingsContainer(
    Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
{
    return new ClipartViewOptionsSettingsContainer(store, table);
}

int ClipartViewOptionsSubDialogFactory::pageNumber()
{
    return PageNumber;
}

bool ClipartViewOptionsSubDialogFactory::isOptionsPage()
{
    return true;
}

} // namespace ClipartViewOptionsUI
} // namespace Orvan
