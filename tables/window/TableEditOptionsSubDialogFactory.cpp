/*
 * Supplies the settings framework with the table editor's options page and the container behind
 * it. registerKind() hands over a callback, and running that callback creates the single factory
 * through instance(). The factory then makes settings containers and pages on request.
 */
#include "tables/window/TableEditOptionsSubDialogFactory.h"

#include "framework/icons/SVGIconDatabase.h"
#include "framework/options/TableEditSettingsContainer.h"
#include "framework/pages/SettingsPageFactoryTable.h"
#include "tables/window/TableEditOptionsDialog.h"

namespace Orvan {
namespace TableEditOptionsUI {

TableEditOptionsSubDialogFactory *TableEditOptionsSubDialogFactory::s_instance = nullptr;

TableEditOptionsSubDialogFactory *TableEditOptionsSubDialogFactory::instance()
{
    if (!s_instance)
        s_instance = new TableEditOptionsSubDialogFactory;
    return s_instance;
}

void createSubDialogFactory()
{
    TableEditOptionsSubDialogFactory::instance();
}

void TableEditOptionsSubDialogFactory::registerKind()
{
    // The callback ignores the container it is given, since one factory serves the whole process;
    // repeated calls find the existing one.
    OrvanUtil::SettingsPageFactoryTable::registerKind(OrvanUtil::SettingsPageKind::TableEditor,
                                                       [](OrvanBase::Container *) { createSubDialogFactory(); });
}

TableEditOptionsSubDialogFactory::TableEditOptionsSubDialogFactory() = default;

TableEditOptionsSubDialogFactory::~TableEditOptionsSubDialogFactory()
{
    // Clearing the pointer lets a later instance() build a new factory instead of returning the
    // deleted one.
    if (s_instance == this)
        s_instance = nullptr;
}

QString TableEditOptionsSubDialogFactory::title()
{
    return tr("Table Editor");
}

QPixmap TableEditOptionsSubDialogFactory::icon()
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    // Without an icon database the page gets an empty pixmap.
    return icons ? icons->pixmap(QStringLiteral("tableedit")) : QPixmap();
}

bool TableEditOptionsSubDialogFactory::isEnabled()
{
    return true;
}

Orvan::OrvanUtil::SettingsSubDialog *TableEditOptionsSubDialogFactory::createPage(
    Orvan::UIUtil::SettingsContainer *container, QObject *, QWidget *parent)
{
    // The page loads its values while being constructed, so the container must be ready by now.
    return new TableEditOptionsDialog(container, parent);
}

Orvan::UIUtil::SettingsContainer *TableEditOptionsSubDialogFactory::createSettingsContainer(
    Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
{
    return new TableEditSettingsContainer(store, table);
}

int TableEditOptionsSubDialogFactory::pageNumber()
{
    return PageNumber;
}

bool TableEditOptionsSubDialogFactory::isOptionsPage()
{
    return true;
}

} // namespace TableEditOptionsUI
} // namespace Orvan
