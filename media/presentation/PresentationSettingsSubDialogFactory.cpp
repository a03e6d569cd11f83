/*
 * Supplies the Presenter page to the settings dialogs through a single shared factory.
 * registerKind only stores a callback; the factory itself is made when createSubDialogFactory
 * first runs, and later calls return the same one. Each createPage call then builds a separate
 * page for the given document.
 */
#include "media/presentation/PresentationSettingsSubDialogFactory.h"

#include "framework/icons/SVGIconDatabase.h"
#include "framework/pages/SettingsPageFactoryTable.h"
#include "media/presentation/PresentationSettingsDialog.h"

namespace Orvan {
namespace PresentationSettingsUI {

PresentationSettingsSubDialogFactory *PresentationSettingsSubDialogFactory::s_instance = nullptr;

PresentationSettingsSubDialogFactory *PresentationSettingsSubDialogFactory::createSubDialogFactory()
{
    if (!s_instance)
        s_instance = new PresentationSettingsSubDialogFactory;
    return s_instance;
}

void PresentationSettingsSubDialogFactory::registerKind()
{
    // The callback ignores its container, so however many containers run it, they share one
    // factory.
    OrvanUtil::SettingsPageFactoryTable::registerKind(OrvanUtil::SettingsPageKind::Presenter,
                                                       [](OrvanBase::Container *) { createSubDialogFactory(); });
}

PresentationSettingsSubDialogFactory::PresentationSettingsSubDialogFactory() = default;

// Clears the shared pointer, so a later createSubDialogFactory makes a new factory instead of
// returning a deleted one.
PresentationSettingsSubDialogFactory::~PresentationSettingsSubDialogFactory()
{
    if (s_instance == this)
        s_instance = nullptr;
}

QString PresentationSettingsSubDialogFactory::title()
{
    return tr("Presenter");
}

QPixmap PresentationSettingsSubDialogFactory::icon()
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    return icons ? icons->pixmap(QStringLiteral("Presenter")) : QPixmap();
}

bool PresentationSettingsSubDialogFactory::isEnabled()
{
    return true;
}

// The parent widget owns the new page; with a null parent, the caller does.
OrvanUtil::SettingsSubDialog *PresentationSettingsSubDialogFactory::createPage(UIUtil::SettingsContainer *,
                                                                               QObject *document, QWidget *parent)
{
    return new PresentationSettingsDialog(document, parent);
}

// Returns null because the page keeps its values in its own working copy and ignores
// setSettingsContainer.
UIUtil::SettingsContainer *PresentationSettingsSubDialogFactory::createSettingsContainer(Util::VariableContainer *,
                                                                                         UIUtil::VariableTable *)
{
    return nullptr;
}

int PresentationSettingsSubDialogFactory::pageNumber()
{
    return PageNumber;
}

bool PresentationSettingsSubDialogFactory::isOptionsPage()
{
    return false;
}

} // namespace PresentationSettingsUI
} // namespace Orvan
