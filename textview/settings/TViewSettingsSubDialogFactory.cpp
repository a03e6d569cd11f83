/*
 * Supplies the key, feature, page number, title and dialog for the text view page. The constructor
 * is private, so instances come through the befriended base template.
 */
#include "textview/settings/TViewSettingsSubDialogFactory.h"

#include "framework/settings/FeatureIds.h"
#include "textview/settings/TViewSettingsDialog.h"

namespace Orvan {
namespace TViewSettingsUI {

TViewSettingsSubDialogFactory::TViewSettingsSubDialogFactory()
    : DocumentPageFactoryOf(QStringLiteral("textview"), FeatureMan::EditTextView, PageNumber)
{
}

QString TViewSettingsSubDialogFactory::title()
{
    return tr("Text View");
}

OrvanUtil::SettingsSubDialog *TViewSettingsSubDialogFactory::createPage(UIUtil::SettingsContainer *, QObject *document, QWidget *parent)
{
    // The container goes unused; the dialog works from the document and parent alone.
    return new TViewSettingsDialog(document, parent);
}

} // namespace TViewSettingsUI
} // namespace Orvan
