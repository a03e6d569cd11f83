/*
 * Offers the bibliography style page to the document settings: registerKind enters a callback in
 * the page table, the callback makes the factory, and the factory builds the dialog for a
 * document.
 */
#include "references/settings/BibSettingsSubDialogFactory.h"

#include "framework/pages/SettingsPageFactoryTable.h"
#include "framework/settings/FeatureIds.h"
#include "references/settings/BibSettingsDialog.h"

namespace Orvan {
namespace BibSettingsUI {

BibSettingsSubDialogFactory::BibSettingsSubDialogFactory()
    : DocumentPageFactoryOf(QStringLiteral("bibref"), FeatureMan::AddBibliography, PageNumber)
{
}

QString BibSettingsSubDialogFactory::title()
{
    return tr("Bibliography");
}

bool BibSettingsSubDialogFactory::isEnabled()
{
    return true;
}

OrvanUtil::SettingsSubDialog *BibSettingsSubDialogFactory::createPage(UIUtil::SettingsContainer *, QObject *document,
                                                                      QWidget *parent)
{
    return new BibSettingsDialog(document, parent);
}

void BibSettingsSubDialogFactory::registerKind()
{
    OrvanUtil::SettingsPageFactoryTable::registerKind(OrvanUtil::SettingsPageKind::Bibliography,
                                                      [](OrvanBase::Container *) { createSubDialogFactory(); });
}

void createSubDialogFactory()
{
    // The class name picks the static function inherited from DocumentPageFactoryOf. Without it
    // the call would find this function again and recurse without end.
    BibSettingsSubDialogFactory::createSubDialogFactory();
}

} // namespace BibSettingsUI
} // namespace Orvan
