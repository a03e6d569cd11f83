/*
 * Supplies the program options with the phrase-bank page and with the container its values live
 * in. registerKind() only hands over a function, and the single factory is made when that function
 * or another caller first asks for instance(). The settings dialogs then work through the virtual
 * methods.
 */
#include "language/phrasebank/options/PhraseBankOptionsSubDialogFactory.h"

#include "framework/icons/SVGIconDatabase.h"
#include "framework/options/PhraseBankOptionsContainer.h"
#include "framework/pages/SettingsPageFactoryTable.h"
#include "language/phrasebank/options/PhraseBankOptionsDialog.h"

namespace Orvan {
namespace PhraseBankOptionsUI {

PhraseBankOptionsSubDialogFactory *PhraseBankOptionsSubDialogFactory::s_instance = nullptr;

PhraseBankOptionsSubDialogFactory *PhraseBankOptionsSubDialogFactory::instance()
{
    if (!s_instance)
        s_instance = new PhraseBankOptionsSubDialogFactory;
    return s_instance;
}

void PhraseBankOptionsSubDialogFactory::registerKind()
{
    OrvanUtil::SettingsPageFactoryTable::registerKind(OrvanUtil::SettingsPageKind::PhraseBank,
                                                       [](OrvanBase::Container *) { instance(); });
}

PhraseBankOptionsSubDialogFactory::PhraseBankOptionsSubDialogFactory() = default;

PhraseBankOptionsSubDialogFactory::~PhraseBankOptionsSubDialogFactory()
{
    // Clearing the pointer makes a later instance() build a new factory instead of returning a
    // deleted one.
    if (s_instance == this)
        s_instance = nullptr;
}

QString PhraseBankOptionsSubDialogFactory::title()
{
    return tr("Phrase Bank");
}

QPixmap PhraseBankOptionsSubDialogFactory::icon()
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    // Without an icon database the page gets a null pixmap.
    return icons ? icons->pixmap(QStringLiteral("phrasebank")) : QPixmap();
}

bool PhraseBankOptionsSubDialogFactory::isEnabled()
{
    return true;
}

Orvan::OrvanUtil::SettingsSubDialog *PhraseBankOptionsSubDialogFactory::createPage(
    Orvan::UIUtil::SettingsContainer *container, QObject *, QWidget *parent)
{
    // The page casts the container to PhraseBankOptionsContainer, the type
    // createSettingsContainer() makes; the two must be changed together, or the page finds no
    // settings.
    return new PhraseBankOptionsDialog(container, parent);
}

Orvan::UIUtil::SettingsContainer *PhraseBankOptionsSubDialogFactory::createSettingsContainer(
    Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
{
    return new PhraseBankOptionsContainer(store, table);
}

int PhraseBankOptionsSubDialogFactory::pageNumber()
{
    return PageNumber;
}

bool PhraseBankOptionsSubDialogFactory::isOptionsPage()
{
    return true;
}

} // namespace PhraseBankOptionsUI
} // namespace Orvan
