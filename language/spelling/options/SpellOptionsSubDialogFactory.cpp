/*
 * Supplies the spellchecker page of the program options through one shared factory, built on first
 * use. The callback given to the page table brings that factory into being, after which its
 * virtual methods describe the page and build its widget and settings container. Both are created
 * anew on each call and handed back as raw pointers, with no copy kept here.
 */
#include "language/spelling/options/SpellOptionsSubDialogFactory.h"

#include "framework/icons/SVGIconDatabase.h"
#include "framework/options/SpellSettingsContainer.h"
#include "framework/pages/SettingsPageFactoryTable.h"
#include "language/spelling/options/SpellOptionsDialog.h"

namespace Orvan {
namespace SpellOptionsUI {

SpellOptionsSubDialogFactory *SpellOptionsSubDialogFactory::s_instance = nullptr;

SpellOptionsSubDialogFactory *SpellOptionsSubDialogFactory::instance()
{
    if (!s_instance)
        s_instance = new SpellOptionsSubDialogFactory;
    return s_instance;
}

void SpellOptionsSubDialogFactory::registerKind()
{
    // The callback ignores its container and discards the result: it runs to make the factory if
    // none exists yet.
    OrvanUtil::SettingsPageFactoryTable::registerKind(OrvanUtil::SettingsPageKind::Spelling,
                                                       [](OrvanBase::Container *) { instance(); });
}

SpellOptionsSubDialogFactory::SpellOptionsSubDialogFactory() = default;

SpellOptionsSubDialogFactory::~SpellOptionsSubDialogFactory()
{
    // Clearing the pointer lets a later instance() build a new factory instead of returning the
    // deleted one.
    if (s_instance == this)
        s_instance = nullptr;
}

QString SpellOptionsSubDialogFactory::title()
{
    return tr("Spellchecker");
}

QPixmap SpellOptionsSubDialogFactory::icon()
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    // With no icon database, the page gets a null pixmap.
    return icons ? icons->pixmap(QStringLiteral("Spellcheck")) : QPixmap();
}

bool SpellOptionsSubDialogFactory::isEnabled()
{
    return true;
}

Orvan::OrvanUtil::SettingsSubDialog *SpellOptionsSubDialogFactory::createPage(Orvan::UIUtil::SettingsContainer *container,
                                                                              QObject *, QWidget *parent)
{
    return new SpellOptionsDialog(container, parent);
}

Orvan::UIUtil::SettingsContainer *SpellOptionsSubDialogFactory::createSettingsContainer(
    Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
{
    return new SpellSettingsContainer(store, table);
}

int SpellOptionsSubDialogFactory::pageNumber()
{
    return PageNumber;
}

bool SpellOptionsSubDialogFactory::isOptionsPage()
{
    return true;
}

} // namespace SpellOptionsUI
} // namespace Orvan
