/*
 * Supplies the settings dialog with the program options page and the settings container that goes
 * with it. A single factory object sits behind a static pointer: registerKind hands the kind table
 * a callback, running that callback creates the object, and instance() gives it out from then on.
 * The page and its container are built separately, so the container type made here has to stay the
 * one the page accepts.
 */
#include "ribbon/options/OptionsSubDialogFactory.h"

#include "framework/icons/SVGIconDatabase.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "framework/pages/SettingsPageFactoryTable.h"
#include "ribbon/options/OptionsDialog.h"

#include <QCoreApplication>

namespace Orvan {
namespace OptionsUI {

OptionsSubDialogFactory *OptionsSubDialogFactory::s_instance = nullptr;

OptionsSubDialogFactory::OptionsSubDialogFactory() = default;

OptionsSubDialogFactory::~OptionsSubDialogFactory()
{
    // Clearing the pointer keeps instance() from returning a destroyed object and lets a later
    // createSubDialogFactory call build a new one.
    if (s_instance == this)
        s_instance = nullptr;
}

void OptionsSubDialogFactory::createSubDialogFactory()
{
    if (!s_instance)
        s_instance = new OptionsSubDialogFactory;
}

OptionsSubDialogFactory *OptionsSubDialogFactory::instance()
{
    return s_instance;
}

void OptionsSubDialogFactory::registerKind()
{
    // Registering creates nothing yet; the factory appears when the callback runs, and the
    // container passed to it is ignored.
    OrvanUtil::SettingsPageFactoryTable::registerKind(OrvanUtil::SettingsPageKind::GeneralProgram,
                                                       [](OrvanBase::Container *) { createSubDialogFactory(); });
}

QString OptionsSubDialogFactory::title()
{
    return QCoreApplication::translate("Orvan::OptionsUI::OptionsSubDialogFactory", "General Program");
}

QPixmap OptionsSubDialogFactory::icon()
{
    // At the size the settings dialog shows page icons, so that it need not enlarge it.
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    // Without an icon database the page gets a null pixmap.
    return icons ? icons->pixmap(QStringLiteral("optionswrench"), 48) : QPixmap();
}

bool OptionsSubDialogFactory::isEnabled()
{
    return true;
}

OrvanUtil::SettingsSubDialog *OptionsSubDialogFactory::createPage(UIUtil::SettingsContainer *container,
                                                                  QObject *document, QWidget *parent)
{
    return new OptionsDialog(container, document, parent);
}

UIUtil::SettingsContainer *OptionsSubDialogFactory::createSettingsContainer(Util::VariableContainer *store,
                                                                           UIUtil::VariableTable *table)
{
    return new OptionsSettingsContainer(store, table);
}

int OptionsSubDialogFactory::pageNumber()
{
    return 0;
}

bool OptionsSubDialogFactory::isOptionsPage()
{
    return true;
}

} // namespace OptionsUI
} // namespace Orvan
