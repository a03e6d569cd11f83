/*
 * Keeps the paint options in the store: a palette of indexed colours, the chosen palette index,
 * the pen width and a folder. The constructor registers the defaults, after which the getters read
 * through the store and the setters write back to it. Indexes are held between 0 and PaletteSize -
 * 1: the chosen index is clamped, while the palette methods refuse one outside that range.
 */
#include "framework/options/ScribbleSettingsContainer.h"

#include "core/VariableContainer.h"
#include "core/VariableDefs.h"
#include "framework/app/UserOrvanFolders.h"
#include "richtext/NamedColors.h"

#include <QStringList>
#include <QVariant>

namespace Orvan {
namespace ScribbleOptionsUI {

namespace {

namespace P = Orvan::Util::VariableDefs::PaintOptions;

// Sixteen names in palette order. The position is the index, so the default index 1 selects green.
// Semicolons separate them because names such as "light blue" contain a space.
const char kDefaultPalette[] =
    "red;green;blue;magenta;yellow;light blue;black;white;grey;light green;brown;pink;cyan;orange;gold;purple";

// A colour by its name (the program's colour names first, then those Qt knows); stored colours
// come back as "#rrggbb", which reads the same way.
QColor colourByName(const QVariant &value)
{
    // setPaletteColor hands the store a QColor, which may come back as one; the registered
    // defaults are text and take the other path.
    if (value.userType() == QMetaType::QColor)
        return value.value<QColor>();
    return UIUtil::colorFromName(value.toString());
}

} // namespace

ScribbleSettingsContainer::ScribbleSettingsContainer(Orvan::Util::VariableContainer *store,
                                                     Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
    initVariables(false);
}

ScribbleSettingsContainer::~ScribbleSettingsContainer() = default;

QStringList ScribbleSettingsContainer::defaultPaletteNames()
{
    return QString::fromLatin1(kDefaultPalette).split(QLatin1Char(';'));
}

void ScribbleSettingsContainer::initVariables(bool tableRegistered)
{
    if (tableRegistered)
        return;
    addVariable(P::scribblecolorindex, QStringLiteral("1"));
    addVariable(P::scribblepenwidth, QStringLiteral("10"));
    // Read through the program's own colour names, so that every default shows by its name.
    const QStringList palette = defaultPaletteNames();
    for (int i = 0; i < palette.size(); ++i)
        addVariable(P::scribblecolorpalette.indexed(i), UIUtil::colorFromName(palette.at(i)).name());
    // The folder is not made here; the paint window's dialogs fall back when it is missing.
    addVariable(P::scribblefoldername, OrvanUtil::userIconsFolder(false));
}

int ScribbleSettingsContainer::colorIndex() const
{
    // Clamped on reading as well as on writing, whatever the store holds: -3 gives 0, and so does
    // text that is not a number.
    return qBound(0, storedOption(P::scribblecolorindex).toInt(), PaletteSize - 1);
}

void ScribbleSettingsContainer::setColorIndex(int index)
{
    setStoredOption(P::scribblecolorindex, qBound(0, index, PaletteSize - 1));
}

int ScribbleSettingsContainer::penWidth() const
{
    return storedOption(P::scribblepenwidth).toInt();
}

void ScribbleSettingsContainer::setPenWidth(int width)
{
    setStoredOption(P::scribblepenwidth, width);
}

QColor ScribbleSettingsContainer::paletteColor(int index) const
{
    if (!store() || index < 0 || index >= PaletteSize)
        return QColor();
    return colourByName(store()->value(P::scribblecolorpalette, index));
}

QList<QColor> ScribbleSettingsContainer::colorPalette() const
{
    QList<QColor> palette;
    // The list has PaletteSize entries even without a store; they are then invalid colours.
    for (int i = 0; i < PaletteSize; ++i)
        palette.append(paletteColor(i));
    return palette;
}

void ScribbleSettingsContainer::setPaletteColor(int index, const QColor &colour)
{
    // An unchanged colour is not written, which spares the store a needless update.
    if (!store() || index < 0 || index >= PaletteSize || paletteColor(index) == colour)
        return;
    store()->setVariable(P::scribblecolorpalette, index, QVariant(colour));
}

QString ScribbleSettingsContainer::folderName() const
{
    return storedOption(P::scribblefoldername).toString();
}

void ScribbleSettingsContainer::setFolderName(const QString &folder)
{
    setStoredOption(P::scribblefoldername, folder);
}

void ScribbleSettingsContainer::restoreDefaults()
{
    if (!store())
        return;
    // Palette entries are separate indexed variables, so each is removed by its own index. The
    // folder option keeps its value.
    for (int i = 0; i < PaletteSize; ++i)
        store()->removeVariable(P::scribblecolorpalette, i);
    store()->removeVariable(P::scribblepenwidth);
    store()->removeVariable(P::scribblecolorindex);
}

} // namespace ScribbleOptionsUI
} // namespace Orvan
