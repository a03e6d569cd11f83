/*
 * Supplies the text editor page and its settings container to the settings dialogs. registerKind()
 * only leaves a callback with the page table, and the factory itself is made when that callback
 * first calls instance(). Pages and containers are new objects on each call, and the factory keeps
 * no pointer to them.
 */
#include "editors/options/TextEditOptionsSubDialogFactory.h"

#include "editors/options/TextEditOptionsDialog.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/options/TextEditSettingsContainer.h"
#include "framework/pages/SettingsPageFactoryTable.h"

namespace Orvan {
namespace TextEditOptionsUI {

TextEditOptionsSubDialogFactory *TextEditOptionsSubDialogFactory::s_instance = nullptr;

TextEditOptionsSubDialogFactory *TextEditOptionsSubDialogFactory::instance()
{
    if (!s_instance)
        s_instance = new TextEditOptionsSubDialogFactory;
    return s_instance;
}

void TextEditOptionsSubDialogFactory::registerKind()
{
    // The callback needs neither its container argument nor the returned pointer; it runs
    // instance() for the effect of creating the factory.
    OrvanUtil::SettingsPageFactoryTable::registerKind(OrvanUtil::SettingsPageKind::TextEditor,
                                                       [](OrvanBase::Container *) { instance(); });
}

TextEditOptionsSubDialogFactory::TextEditOptionsSubDialogFactory() = default;

TextEditOptionsSubDialogFactory::~TextEditOptionsSubDialogFactory()
{
    // Clears the shared pointer so that it does not dangle; a later instance() call would make a
    // new factory.
    if (s_instance == this)
        s_instance = nullptr;
}

QString TextEditOptionsSubDialogFactory::title()
{
    return tr("Text Editor");
}

QPixmap TextEditOptionsSubDialogFactory::icon()
{
    Orvan::IconDB::SVGIconDatabase *icons = Orvan::IconDB::SVGIconDatabase::instance();
    // Without an icon database the page gets an empty pixmap instead of failing.
    return icons ? icons->pixmap(QStringLiteral("textedit")) : QPixmap();
}

bool TextEditOptionsSubDialogFactory::isEnabled()
{
    return true;
}

Orvan::OrvanUtil::SettingsSubDialog *TextEditOptionsSubDialogFactory::createPage(
    Orvan::UIUtil::SettingsContainer *container, QObject *document, QWidget *parent)
{
    return new TextEditOptionsDialog(container, document, parent);
}

Orvan::UIUtil::SettingsContainer *TextEditOptionsSubDialogFactory::createSettingsContainer(
    Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
{
    // The page casts its container to this very type, so the two have to be changed together.
    return new TextEditSettingsContainer(store, table);
}

int TextEditOptionsSubDialogFactory::pageNumber()
{
    return PageNumber;
}

bool TextEditOptionsSubDialogFactory::isOptionsPage()
{
    return true;
}

} // namespace TextEditOptionsUI
} // namespace Orvan
