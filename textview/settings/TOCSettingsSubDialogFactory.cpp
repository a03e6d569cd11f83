/*
 * Ties the "toc" page id to the AddTableOfContents feature and page number 6 in the factory base,
 * and builds a new TOCSettingsDialog on every createPage call, leaving the container argument
 * unused.
 */
#include "textview/settings/TOCSettingsSubDialogFactory.h"

#include "framework/settings/FeatureIds.h"
#include "textview/settings/TOCSettingsDialog.h"

namespace Orvan {
namespace TOCSettingsUI {

TOCSettingsSubDialogFactory::TOCSettingsSubDialogFactory()
    : DocumentPageFactoryOf(QStringLiteral("toc"), FeatureMan::AddTableOfContents, PageNumber)
{
}

QString TOCSettingsSubDialogFactory::title()
{
    return tr("Table of Contents");
}

OrvanUtil::SettingsSubDialog *TOCSettingsSubDialogFactory::createPage(UIUtil::SettingsContainer *, QObject *document, QWidget *parent)
{
    return new TOCSettingsDialog(document, parent);
}

} // namespace TOCSettingsUI
} // namespace Orvan
