/*
 * Gives typed access to the table editor's window options: initial size, button size, menu bar and
 * toolbar switches. The constructor registers the defaults from one static table, and nearly every
 * getter and setter is a thin conversion around the base class. The initial size is the exception,
 * as it joins two stored numbers into one value and writes them as a pair. Resetting removes
 * stored values instead of writing the defaults over them.
 */
#include "framework/options/TableEditSettingsContainer.h"

#include "core/VariableContainer.h"
#include "core/VariableDefs.h"

#include <QVariant>

namespace Orvan {
namespace TableEditOptionsUI {

namespace {

namespace T = Orvan::Util::VariableDefs::TableEditOptions;

// Numbers and switches are both written as text here and parsed by the type of their definition. A
// switch is on only for the exact text "true". New rows belong above the null row, since
// registration stops there.
const Orvan::UIUtil::SettingDefault tableEditOptionDefaults[] = {
    {&T::tableeditinitialwidth, "800"},
    {&T::tableeditinitialheight, "600"},
    {&T::tableeditusemenubar, "false"},
    {&T::tableedittoolbarsatbottom, "false"},
    {&T::tableeditshowfiletoolbar, "true"},
    {&T::tableeditshowedittoolbar, "true"},
    {&T::tableeditshowformattoolbar, "true"},
    {&T::tableeditshowstyletoolbar, "true"},
    {&T::tableeditshowfonttoolbar, "true"},
    {&T::tableeditshowvaligntoolbar, "true"},
    {&T::tableeditshowextratoolbar, "true"},
    {&T::tableeditshowfindtoolbar, "true"},
    {&T::tableeditshowlinkstoolbar, "true"},
    {&T::tableeditshowundotoolbar, "true"},
    {&T::tableeditshowtabletoolbar, "true"},
    {&T::tableeditbuttonsize, "16"},
    {nullptr, nullptr},
};

} // namespace

TableEditSettingsContainer::TableEditSettingsContainer(Orvan::Util::VariableContainer *store,
                                                       Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
    // Registering in the constructor means the getters have their defaults as soon as the
    // container exists.
    addVariables(tableEditOptionDefaults);
}

TableEditSettingsContainer::~TableEditSettingsContainer() = default;

void TableEditSettingsContainer::initVariables(bool registered)
{
    // Repeats the constructor's registration, which leaves names already in the table as they are.
    if (!registered)
        addVariables(tableEditOptionDefaults);
}

QSize TableEditSettingsContainer::initialSize() const
{
    // Width and height are separate options, so each falls back on its own default: with only a
    // width of 1024 stored, the result is 1024 x 600.
    return QSize(storedOption(T::tableeditinitialwidth).toInt(),
                 storedOption(T::tableeditinitialheight).toInt());
}

void TableEditSettingsContainer::setInitialSize(const QSize &size)
{
    // The store is used directly below, so the null test that the base class makes for other
    // setters has to be made here.
    if (!store() || initialSize() == size)
        return;
    // Both numbers are written when either differs: going from 800 x 600 to 1024 x 600 also stores
    // the height 600. Between the two writes the stored pair is the new width with the old height.
    store()->setVariable(T::tableeditinitialwidth, size.width());
    store()->setVariable(T::tableeditinitialheight, size.height());
}

int TableEditSettingsContainer::buttonSize() const
{
    return storedOption(T::tableeditbuttonsize).toInt();
}

void TableEditSettingsContainer::setButtonSize(int size)
{
    // The comparison is with the value in force, default included. Setting 16 while nothing is
    // stored writes nothing, and the option goes on following its default.
    setStoredOption(T::tableeditbuttonsize, size);
}

bool TableEditSettingsContainer::useMenuBar() const
{
    return storedOption(T::tableeditusemenubar).toBool();
}

void TableEditSettingsContainer::setUseMenuBar(bool on)
{
    setStoredOption(T::tableeditusemenubar, on);
}

bool TableEditSettingsContainer::toolBarsAtBottom() const
{
    // One switch covers the toolbars together; there is no position per toolbar.
    return storedOption(T::tableedittoolbarsatbottom).toBool();
}

void TableEditSettingsContainer::setToolBarsAtBottom(bool on)
{
    setStoredOption(T::tableedittoolbarsatbottom, on);
}

bool TableEditSettingsContainer::showFileToolbar() const
{
    // Without a store this answers false, although the registered default is "true", because the
    // default is reached through the store. The same holds for the other toolbar switches that
    // default to true.
    return storedOption(T::tableeditshowfiletoolbar).toBool();
}

void TableEditSettingsContainer::setShowFileToolbar(bool on)
{
    // Switching a toolbar off stores false; switching it on again stores true and does not remove
    // the entry, so only restoreDefaults() brings back the unstored state.
    setStoredOption(T::tableeditshowfiletoolbar, on);
}

bool TableEditSettingsContainer::showEditToolbar() const
{
    return storedOption(T::tableeditshowedittoolbar).toBool();
}

void TableEditSettingsContainer::setShowEditToolbar(bool on)
{
    setStoredOption(T::tableeditshowedittoolbar, on);
}

bool TableEditSettingsContainer::showFormatToolbar() const
{
    return storedOption(T::tableeditshowformattoolbar).toBool();
}

void TableEditSettingsContainer::setShowFormatToolbar(bool on)
{
    setStoredOption(T::tableeditshowformattoolbar, on);
}

bool TableEditSettingsContainer::showStyleToolbar() const
{
    return storedOption(T::tableeditshowstyletoolbar).toBool();
}

void TableEditSettingsContainer::setShowStyleToolbar(bool on)
{
    setStoredOption(T::tableeditshowstyletoolbar, on);
}

bool TableEditSettingsContainer::showFontToolbar() const
{
    return storedOption(T::tableeditshowfonttoolbar).toBool();
}

void TableEditSettingsContainer::setShowFontToolbar(bool on)
{
    setStoredOption(T::tableeditshowfonttoolbar, on);
}

bool TableEditSettingsContainer::showVAlignToolbar() const
{
    return storedOption(T::tableeditshowvaligntoolbar).toBool();
}

void TableEditSettingsContainer::setShowVAlignToolbar(bool on)
{
    setStoredOption(T::tableeditshowvaligntoolbar, on);
}

bool TableEditSettingsContainer::showExtraToolbar() const
{
    return storedOption(T::tableeditshowextratoolbar).toBool();
}

void TableEditSettingsContainer::setShowExtraToolbar(bool on)
{
    setStoredOption(T::tableeditshowextratoolbar, on);
}

bool TableEditSettingsContainer::showFindToolbar() const
{
    return storedOption(T::tableeditshowfindtoolbar).toBool();
}

void TableEditSettingsContainer::setShowFindToolbar(bool on)
{
    setStoredOption(T::tableeditshowfindtoolbar, on);
}

bool TableEditSettingsContainer::showLinksToolbar() const
{
    return storedOption(T::tableeditshowlinkstoolbar).toBool();
}

void TableEditSettingsContainer::setShowLinksToolbar(bool on)
{
    setStoredOption(T::tableeditshowlinkstoolbar, on);
}

bool TableEditSettingsContainer::showUndoToolbar() const
{
    return storedOption(T::tableeditshowundotoolbar).toBool();
}

void TableEditSettingsContainer::setShowUndoToolbar(bool on)
{
    setStoredOption(T::tableeditshowundotoolbar, on);
}

bool TableEditSettingsContainer::showTableToolbar() const
{
    return storedOption(T::tableeditshowtabletoolbar).toBool();
}

void TableEditSettingsContainer::restoreDefaults()
{
    // removeVariable() is called on the store directly, so a null store has to be turned away
    // first.
    if (!store())
        return;
    // Removing an entry makes its getter answer the registered default again: the initial size
    // reads 800 x 600, the button size 16 and the menu bar off. The defaults table is not
    // consulted for what to remove, so an option added there is reset only if it is also listed
    // here.
    for (const Orvan::Util::VariableDef *def :
         {&T::tableeditinitialwidth, &T::tableeditinitialheight, &T::tableeditusemenubar, &T::tableedittoolbarsatbottom,
          &T::tableeditshowfiletoolbar, &T::tableeditshowedittoolbar, &T::tableeditshowformattoolbar,
          &T::tableeditshowstyletoolbar, &T::tableeditshowfonttoolbar, &T::tableeditshowvaligntoolbar,
          &T::tableeditshowlinkstoolbar, &T::tableeditshowextratoolbar, &T::tableeditshowfindtoolbar,
          &T::tableeditshowundotoolbar, &T::tableeditbuttonsize})
        store()->removeVariable(*def);
}

} // namespace TableEditOptionsUI
} // namespace Orvan
