/*
 * Supplies the settings dialogs with the text-to-speech page and the container that holds its
 * values. registerKind() hands over a callback that makes the single factory; the factory then
 * answers for the page's title, icon and number, and builds page and container on request.
 */
#include "language/speech/SpeechOptionsSubDialogFactory.h"

#include "framework/icons/SVGIconDatabase.h"
#include "framework/options/SpeechSettingsContainer.h"
#include "framework/pages/SettingsPageFactoryTable.h"
#include "language/speech/SpeechOptionsDialog.h"

namespace Orvan {
namespace SpeechOptionsUI {

SpeechOptionsSubDialogFactory *SpeechOptionsSubDialogFactory::s_instance = nullptr;

SpeechOptionsSubDialogFactory *SpeechOptionsSubDialogFactory::createSubDialogFactory()
{
    if (!s_instance)
        s_instance = new SpeechOptionsSubDialogFactory;
    return s_instance;
}

void SpeechOptionsSubDialogFactory::registerKind()
{
    // The returned pointer can be dropped because s_instance keeps it, and a callback run again
    // for another container finds the same factory.
    OrvanUtil::SettingsPageFactoryTable::registerKind(OrvanUtil::SettingsPageKind::Speech,
                                                       [](OrvanBase::Container *) { createSubDialogFactory(); });
}

SpeechOptionsSubDialogFactory::SpeechOptionsSubDialogFactory() = default;

SpeechOptionsSubDialogFactory::~SpeechOptionsSubDialogFactory()
{
    if (s_instance == this)
        s_instance = nullptr;
}

QString SpeechOptionsSubDialogFactory::title()
{
    return tr("Text-to-Speech");
}

QPixmap SpeechOptionsSubDialogFactory::icon()
{
    Orvan::IconDB::SVGIconDatabase *icons = Orvan::IconDB::SVGIconDatabase::instance();
    return icons ? icons->pixmap(QStringLiteral("Speak")) : QPixmap();
}

bool SpeechOptionsSubDialogFactory::isEnabled()
{
    return true;
}

Orvan::OrvanUtil::SettingsSubDialog *SpeechOptionsSubDialogFactory::createPage(Orvan::UIUtil::SettingsContainer *container,
                                                                               QObject *, QWidget *parent)
{
    // The page becomes a child widget of parent, which deletes it along with itself.
    return new SpeechOptionsDialog(container, parent);
}

Orvan::UIUtil::SettingsContainer *SpeechOptionsSubDialogFactory::createSettingsContainer(
    Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
{
    // The page casts its container to this type; given another kind, it would load no stored
    // values and save none.
    return new SpeechSettingsContainer(store, table);
}

int SpeechOptionsSubDialogFactory::pageNumber()
{
    return PageNumber;
}

bool SpeechOptionsSubDialogFactory::isOptionsPage()
{
    return true;
}

} // namespace SpeechOptionsUI
} // namespace Orvan
