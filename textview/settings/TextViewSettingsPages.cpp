/*
 * Connects four settings page kinds to the factories that build their pages. Each kind is
 * registered with a small callback, and running the callback creates the matching factory through
 * its static createSubDialogFactory().
 */
#include "textview/settings/TextViewSettingsPages.h"

#include "framework/pages/SettingsPageFactoryTable.h"
#include "textview/settings/ImageStyleSettingsSubDialogFactory.h"
#include "textview/settings/TOCSettingsSubDialogFactory.h"
#include "textview/settings/TViewSettingsSubDialogFactory.h"
#include "textview/settings/TableStyleSettingsSubDialogFactory.h"

namespace Orvan {
namespace TView {

void registerSettingsPages()
{
    using OrvanUtil::SettingsPageFactoryTable;
    using OrvanUtil::SettingsPageKind;
    // The callbacks capture nothing, so they stay valid after this function returns. They ignore
    // the container they are handed. A further page needs its own kind and a callback of the same
    // form.
    SettingsPageFactoryTable::registerKind(SettingsPageKind::TextView, [](OrvanBase::Container *) {
        TViewSettingsUI::TViewSettingsSubDialogFactory::createSubDialogFactory();
    });
    SettingsPageFactoryTable::registerKind(SettingsPageKind::TableOfContents, [](OrvanBase::Container *) {
        TOCSettingsUI::TOCSettingsSubDialogFactory::createSubDialogFactory();
    });
    SettingsPageFactoryTable::registerKind(SettingsPageKind::ImageRefs, [](OrvanBase::Container *) {
        ImageStyleSettingsUI::ImageStyleSettingsSubDialogFactory::createSubDialogFactory();
    });
    SettingsPageFactoryTable::registerKind(SettingsPageKind::TableRefs, [](OrvanBase::Container *) {
        TableStyleSettingsUI::TableStyleSettingsSubDialogFactory::createSubDialogFactory();
    });
}

} // namespace TView
} // namespace Orvan
