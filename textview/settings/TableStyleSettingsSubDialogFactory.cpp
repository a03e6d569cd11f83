/*
 * Supplies the key, feature, page number, title and dialog for the table reference page. Creation
 * runs through the base template, a friend, because the constructor is private.
 */
#include "textview/settings/TableStyleSettingsSubDialogFactory.h"

#include "framework/settings/FeatureIds.h"
#include "textview/settings/TableStyleSettingsDialog.h"

namespace Orvan {
namespace TableStyleSettingsUI {

TableStyleSettingsSubDialogFactory::TableStyleSettingsSubDialogFactory()
    : DocumentPageFactoryOf(QStringLiteral("tableref"), FeatureMan::AddTables, PageNumber)
{
}

QString TableStyleSettingsSubDialogFactory::title()
{
    return tr("Table Refs");
}

OrvanUtil::SettingsSubDialog *TableStyleSettingsSubDialogFactory::createPage(UIUtil::SettingsContainer *, QObject *document, QWidget *parent)
{
    // Returns a new dialog on every call; the container is not passed on.
    return new TableStyleSettingsDialog(document, parent);
}

} // namespace TableStyleSettingsUI
} // namespace Orvan
