/*
 * Gives each text editor option a typed getter and setter over one stored variable. The
 * constructor hands the table of default texts to addVariables; after that a getter asks
 * storedOption for the value and converts it, and a setter passes its argument to setStoredOption
 * with the same definition. The class keeps no copy of a value, so two containers over one store
 * work on the same options. Restoring removes the stored values instead of writing defaults. A new
 * option therefore needs a row in the defaults table, a getter and setter pair, and a place in the
 * list that restoreDefaults walks.
 */
#include "framework/options/TextEditSettingsContainer.h"

#include "core/VariableContainer.h"
#include "core/VariableDefs.h"

#include <QVariant>

namespace Orvan {
namespace TextEditOptionsUI {

namespace {

namespace T = Orvan::Util::VariableDefs::TextEditOptions;

// Defaults are written as text, whatever type the getter returns: "600" is read through toInt,
// "true" through toBool. The row of two null pointers marks the end and has to stay last, so new
// options go above it.
const Orvan::UIUtil::SettingDefault textEditOptionDefaults[] = {
    {&T::texteditinitialwidth, "600"},
    {&T::texteditinitialheight, "600"},
    {&T::textedittoolbarsatbottom, "false"},
    {&T::texteditusemenubar, "false"},
    {&T::texteditshowfiletoolbar, "true"},
    {&T::texteditshowedittoolbar, "true"},
    {&T::texteditshowformattoolbar, "true"},
    {&T::texteditshowstyletoolbar, "true"},
    {&T::texteditshowfonttoolbar, "true"},
    {&T::texteditshowvaligntoolbar, "true"},
    {&T::texteditshowextratoolbar, "true"},
    {&T::texteditshowfindtoolbar, "true"},
    {&T::texteditshowlinkstoolbar, "true"},
    {&T::texteditshowundotoolbar, "true"},
    {&T::texteditautobulletlist, "true"},
    {&T::texteditbuttonsize, "24"},
    {nullptr, nullptr},
};

} // namespace

// The base class receives the store and the table first, because addVariables works on them.
TextEditSettingsContainer::TextEditSettingsContainer(Orvan::Util::VariableContainer *store,
                                                     Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
    addVariables(textEditOptionDefaults);
}

TextEditSettingsContainer::~TextEditSettingsContainer() = default;

// False registers the same defaults once more. That changes nothing for names already in the
// table, since the first registration of a name wins. True means the table is filled and there is
// nothing to do.
void TextEditSettingsContainer::initVariables(bool tableRegistered)
{
    if (!tableRegistered)
        addVariables(textEditOptionDefaults);
}

QSize TextEditSettingsContainer::initialSize() const
{
    // The two halves are independent variables, so one may come from the store while the other is
    // still the default: a stored width of 800 alone gives 800 x 600. A value that is not a number
    // converts to 0.
    return QSize(storedOption(T::texteditinitialwidth).toInt(),
                 storedOption(T::texteditinitialheight).toInt());
}

void TextEditSettingsContainer::setInitialSize(const QSize &size)
{
    // Width and height are compared and written one by one, so going from 600 x 600 to 800 x 600
    // writes the width only. Code that reacts to the width can still read the old height at that
    // moment.
    setStoredOption(T::texteditinitialwidth, size.width());
    setStoredOption(T::texteditinitialheight, size.height());
}

bool TextEditSettingsContainer::toolBarsAtBottom() const
{
    // For text, toBool takes an empty string, "0" and "false" as false and anything else as true;
    // the other switches here are read the same way.
    return storedOption(T::textedittoolbarsatbottom).toBool();
}

void TextEditSettingsContainer::setToolBarsAtBottom(bool on)
{
    setStoredOption(T::textedittoolbarsatbottom, on);
}

bool TextEditSettingsContainer::useMenuBar() const
{
    return storedOption(T::texteditusemenubar).toBool();
}

void TextEditSettingsContainer::setUseMenuBar(bool on)
{
    setStoredOption(T::texteditusemenubar, on);
}

bool TextEditSettingsContainer::showFileToolBar() const
{
    return storedOption(T::texteditshowfiletoolbar).toBool();
}

void TextEditSettingsContainer::setShowFileToolBar(bool on)
{
    setStoredOption(T::texteditshowfiletoolbar, on);
}

bool TextEditSettingsContainer::showEditToolBar() const
{
    return storedOption(T::texteditshowedittoolbar).toBool();
}

void TextEditSettingsContainer::setShowEditToolBar(bool on)
{
    setStoredOption(T::texteditshowedittoolbar, on);
}

bool TextEditSettingsContainer::showFormatToolBar() const
{
    return storedOption(T::texteditshowformattoolbar).toBool();
}

void TextEditSettingsContainer::setShowFormatToolBar(bool on)
{
    setStoredOption(T::texteditshowformattoolbar, on);
}

bool TextEditSettingsContainer::showStyleToolBar() const
{
    return storedOption(T::texteditshowstyletoolbar).toBool();
}

void TextEditSettingsContainer::setShowStyleToolBar(bool on)
{
    setStoredOption(T::texteditshowstyletoolbar, on);
}

bool TextEditSettingsContainer::showFontToolBar() const
{
    return storedOption(T::texteditshowfonttoolbar).toBool();
}

void TextEditSettingsContainer::setShowFontToolBar(bool on)
{
    setStoredOption(T::texteditshowfonttoolbar, on);
}

bool TextEditSettingsContainer::showVAlignToolBar() const
{
    return storedOption(T::texteditshowvaligntoolbar).toBool();
}

void TextEditSettingsContainer::setShowVAlignToolBar(bool on)
{
    setStoredOption(T::texteditshowvaligntoolbar, on);
}

bool TextEditSettingsContainer::showExtraToolBar() const
{
    return storedOption(T::texteditshowextratoolbar).toBool();
}

void TextEditSettingsContainer::setShowExtraToolBar(bool on)
{
    setStoredOption(T::texteditshowextratoolbar, on);
}

bool TextEditSettingsContainer::showFindToolBar() const
{
    return storedOption(T::texteditshowfindtoolbar).toBool();
}

void TextEditSettingsContainer::setShowFindToolBar(bool on)
{
    setStoredOption(T::texteditshowfindtoolbar, on);
}

bool TextEditSettingsContainer::showLinksToolBar() const
{
    return storedOption(T::texteditshowlinkstoolbar).toBool();
}

void TextEditSettingsContainer::setShowLinksToolBar(bool on)
{
    setStoredOption(T::texteditshowlinkstoolbar, on);
}

bool TextEditSettingsContainer::showUndoToolBar() const
{
    return storedOption(T::texteditshowundotoolbar).toBool();
}

void TextEditSettingsContainer::setShowUndoToolBar(bool on)
{
    setStoredOption(T::texteditshowundotoolbar, on);
}

bool TextEditSettingsContainer::autoBulletList() const
{
    return storedOption(T::texteditautobulletlist).toBool();
}

void TextEditSettingsContainer::setAutoBulletList(bool on)
{
    setStoredOption(T::texteditautobulletlist, on);
}

int TextEditSettingsContainer::buttonSize() const
{
    // The number is returned as stored, with no limit to the sizes the options page offers;
    // ButtonSizeChoice maps sizes in between to one of its buttons.
    return storedOption(T::texteditbuttonsize).toInt();
}

void TextEditSettingsContainer::setButtonSize(int size)
{
    setStoredOption(T::texteditbuttonsize, size);
}

void TextEditSettingsContainer::restoreDefaults()
{
    // Without a store there is no stored value to remove.
    if (!store())
        return;
    // Removing a variable, rather than storing its default, lets the getter fall back to the
    // registered default. The list names the same 16 options as the defaults table, in a slightly
    // different order that has no effect; an option left out here would keep its stored value
    // after a restore.
    for (const Orvan::Util::VariableDef *def :
         {&T::texteditinitialwidth, &T::texteditinitialheight, &T::texteditusemenubar, &T::textedittoolbarsatbottom,
          &T::texteditshowfiletoolbar, &T::texteditshowedittoolbar, &T::texteditshowformattoolbar,
          &T::texteditshowstyletoolbar, &T::texteditshowfonttoolbar, &T::texteditshowvaligntoolbar,
          &T::texteditshowlinkstoolbar, &T::texteditshowextratoolbar, &T::texteditshowfindtoolbar,
          &T::texteditshowundotoolbar, &T::texteditautobulletlist, &T::texteditbuttonsize})
        store()->removeVariable(*def);
}

} // namespace TextEditOptionsUI
} // namespace Orvan
