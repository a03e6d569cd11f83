/*
 * Supplies the settings dialogs with the paint options page and with the container that holds its
 * values. A single factory is created on first use through instance, either directly or from the
 * callback that registerKind installs.
 */
#include "media/paint/ScribbleOptionsSubDialogFactory.h"

#include "framework/icons/SVGIconDatabase.h"
#include "framework/options/ScribbleSettingsContainer.h"
#include "framework/pages/SettingsPageFactoryTable.h"
#include "media/paint/ScribbleOptionsDialog.h"

namespace Orvan {
namespace ScribbleOptionsUI {

ScribbleOptionsSubDialogFactory *ScribbleOptionsSubDialogFactory::s_instance = nullptr;

ScribbleOptionsSubDialogFactory *ScribbleOptionsSubDialogFactory::instance()
{
    if (!s_instance)
        s_instance = new ScribbleOptionsSubDialogFactory;
    return s_instance;
}

void ScribbleOptionsSubDialogFactory::registerKind()
{
    // The callback ignores the container it is given and only makes sure the factory exists, so
    // running it again creates no second one.
    OrvanUtil::SettingsPageFactoryTable::registerKind(OrvanUtil::SettingsPageKind::Painter,
                                                       [](OrvanBase::Container *) { instance(); });
}

ScribbleOptionsSubDialogFactory::ScribbleOptionsSubDialogFactory() = default;

ScribbleOptionsSubDialogFactory::~ScribbleOptionsSubDialogFactory()
{
    // Clears the shared pointer so that a later call to instance builds a new factory rather than
    // returning the deleted one.
    if (s_instance == this)
        s_instance = nullptr;
}

QString ScribbleOptionsSubDialogFactory::title()
{
    return tr("Painter");
}

QPixmap ScribbleOptionsSubDialogFactory::icon()
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    return icons ? icons->pixmap(QStringLiteral("Paint")) : QPixmap();
}

bool ScribbleOptionsSubDialogFactory::isEnabled()
{
    return true;
}

Orvan::OrvanUtil::SettingsSubDialog *ScribbleOptionsSubDialogFactory::createPage(
    Orvan::UIUtil::SettingsContainer *container, QObject *document, QWidget *parent)
{
    // The page becomes a child of the given parent widget, which deletes it along with its other
    // children.
    return new ScribbleOptionsDialog(container, document, parent);
}

Orvan::UIUtil::SettingsContainer *ScribbleOptionsSubDialogFactory::createSettingsContainer(
    Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
{
    // The page casts its container to this very type and stays inert with another, so createPage
    // and this method must change together.
    return new ScribbleSettingsContainer(store, table);
}

int ScribbleOptionsSubDialogFactory::pageNumber()
{
    // ScribbleWindow.cpp repeats this number as WindowPainterPage to open the settings at this
    // page; keep the two equal.
    return PageNumber;
}

bool ScribbleOptionsSubDialogFactory::isOptionsPage()
{
    return true;
}

} // namespace ScribbleOptionsUI
} // namespace Orvan
