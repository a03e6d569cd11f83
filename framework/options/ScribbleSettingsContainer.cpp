#include "framework/options/ScribbleSettingsContainer.h"

#include "core/VariableContainer.h"
#include "core/VariableDefs.h"
#include "framework/app/UserOrvanFolders.h"

#include <QStringList>
#include <QVariant>
#include <QtGlobal>

namespace Orvan {
namespace ScribbleOptionsUI {

namespace {
namespace S = Orvan::Util::VariableDefs::PaintOptions;
}

ScribbleSettingsContainer::ScribbleSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
    addVariable(S::scribblecolorindex, QStringLiteral("1"));
    addVariable(S::scribblepenwidth, QStringLiteral("10"));
    const QStringList colours = defaultPaletteText().split(QLatin1Char(';'));
    for (int i = 0; i < colours.size(); ++i)
        addVariable(S::scribblecolorpalette.indexed(i), colours.at(i));
    addVariable(S::scribblefoldername, OrvanUtil::userIconsFolder(false));
}

ScribbleSettingsContainer::~ScribbleSettingsContainer() = default;

QString ScribbleSettingsContainer::defaultPaletteText()
{
    return QStringLiteral("red;green;blue;magenta;yellow;light blue;black;white;grey;light green;brown;pink;cyan;"
                          "orange;gold;purple");
}

void ScribbleSettingsContainer::initVariables(bool tableRegistered)
{
    Q_UNUSED(tableRegistered)
}

int ScribbleSettingsContainer::colorIndex() const
{
    return qBound(0, storedOption(S::scribblecolorindex).toInt(), PaletteSize - 1);
}

void ScribbleSettingsContainer::setColorIndex(int index)
{
    setStoredOption(S::scribblecolorindex, index);
}

QList<QColor> ScribbleSettingsContainer::colorPalette() const
{
    QList<QColor> palette;
    for (int i = 0; i < PaletteSize; ++i) {
        const QVariant value = store() ? store()->value(S::scribblecolorpalette, i) : QVariant();
        QColor colour = value.value<QColor>();
        if (!colour.isValid())
            colour.setNamedColor(value.toString());
        palette.append(colour);
    }
    return palette;
}

void ScribbleSettingsContainer::setPaletteColor(int index, const QColor &colour)
{
    if (store() && index >= 0 && index < PaletteSize && colorPalette().value(index) != colour)
        store()->setVariable(S::scribblecolorpalette, index, colour);
}

int ScribbleSettingsContainer::penWidth() const
{
    return storedOption(S::scribblepenwidth).toInt();
}

void ScribbleSettingsContainer::setPenWidth(int width)
{
    setStoredOption(S::scribblepenwidth, width);
}

QString ScribbleSettingsContainer::folderName() const
{
    return storedOption(S::scribblefoldername).toString();
}

void ScribbleSettingsContainer::setFolderName(const QString &folder)
{
    setStoredOption(S::scribblefoldername, folder);
}

void ScribbleSettingsContainer::restoreDefaults()
{
    if (!store())
        return;
    for (int i = 0; i < PaletteSize; ++i)
        store()->removeVariable(S::scribblecolorpalette, i);
    store()->removeVariable(S::scribblepenwidth);
    store()->removeVariable(S::scribblecolorindex);
}

} // namespace ScribbleOptionsUI
} // namespace Orvan
