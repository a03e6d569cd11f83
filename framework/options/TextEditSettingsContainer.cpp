#include "framework/options/TextEditSettingsContainer.h"

#include "core/VariableContainer.h"
#include "core/VariableDefs.h"

#include <QVariant>

namespace Orvan {
namespace TextEditOptionsUI {

namespace {

namespace T = Orvan::Util::VariableDefs::TextEditOptions;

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

QVariant textEditOption(const Orvan::Util::VariableContainer *store, const Orvan::Util::VariableDef &def)
{
    return store ? store->value(def) : QVariant();
}

template<typename T>
void setTextEditOption(Orvan::Util::VariableContainer *store, const Orvan::Util::VariableDef &def, T value)
{
    if (store && textEditOption(store, def).value<T>() != value)
        store->setVariable(def, QVariant::fromValue(value));
}

} // namespace

TextEditSettingsContainer::TextEditSettingsContainer(Orvan::Util::VariableContainer *store,
                                                     Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
    addVariables(textEditOptionDefaults);
}

TextEditSettingsContainer::~TextEditSettingsContainer() = default;

void TextEditSettingsContainer::initVariables(bool tableRegistered)
{
    if (!tableRegistered)
        addVariables(textEditOptionDefaults);
}

QSize TextEditSettingsContainer::initialSize() const
{
    return QSize(textEditOption(store(), T::texteditinitialwidth).toInt(),
                 textEditOption(store(), T::texteditinitialheight).toInt());
}

void TextEditSettingsContainer::setInitialSize(const QSize &size)
{
    setTextEditOption(store(), T::texteditinitialwidth, size.width());
    setTextEditOption(store(), T::texteditinitialheight, size.height());
}

bool TextEditSettingsContainer::toolBarsAtBottom() const
{
    return textEditOption(store(), T::textedittoolbarsatbottom).toBool();
}

void TextEditSettingsContainer::setToolBarsAtBottom(bool on)
{
    setTextEditOption(store(), T::textedittoolbarsatbottom, on);
}

bool TextEditSettingsContainer::useMenuBar() const
{
    return textEditOption(store(), T::texteditusemenubar).toBool();
}

void TextEditSettingsContainer::setUseMenuBar(bool on)
{
    setTextEditOption(store(), T::texteditusemenubar, on);
}

bool TextEditSettingsContainer::showFileToolBar() const
{
    return textEditOption(store(), T::texteditshowfiletoolbar).toBool();
}

void TextEditSettingsContainer::setShowFileToolBar(bool on)
{
    setTextEditOption(store(), T::texteditshowfiletoolbar, on);
}

bool TextEditSettingsContainer::showEditToolBar() const
{
    return textEditOption(store(), T::texteditshowedittoolbar).toBool();
}

void TextEditSettingsContainer::setShowEditToolBar(bool on)
{
    setTextEditOption(store(), T::texteditshowedittoolbar, on);
}

bool TextEditSettingsContainer::showFormatToolBar() const
{
    return textEditOption(store(), T::texteditshowformattoolbar).toBool();
}

void TextEditSettingsContainer::setShowFormatToolBar(bool on)
{
    setTextEditOption(store(), T::texteditshowformattoolbar, on);
}

bool TextEditSettingsContainer::showStyleToolBar() const
{
    return textEditOption(store(), T::texteditshowstyletoolbar).toBool();
}

void TextEditSettingsContainer::setShowStyleToolBar(bool on)
{
    setTextEditOption(store(), T::texteditshowstyletoolbar, on);
}

bool TextEditSettingsContainer::showFontToolBar() const
{
    return textEditOption(store(), T::texteditshowfonttoolbar).toBool();
}

void TextEditSettingsContainer::setShowFontToolBar(bool on)
{
    setTextEditOption(store(), T::texteditshowfonttoolbar, on);
}

bool TextEditSettingsContainer::showVAlignToolBar() const
{
    return textEditOption(store(), T::texteditshowvaligntoolbar).toBool();
}

void TextEditSettingsContainer::setShowVAlignToolBar(bool on)
{
    setTextEditOption(store(), T::texteditshowvaligntoolbar, on);
}

bool TextEditSettingsContainer::showExtraToolBar() const
{
    return textEditOption(store(), T::texteditshowextratoolbar).toBool();
}

void TextEditSettingsContainer::setShowExtraToolBar(bool on)
{
    setTextEditOption(store(), T::texteditshowextratoolbar, on);
}

bool TextEditSettingsContainer::showFindToolBar() const
{
    return textEditOption(store(), T::texteditshowfindtoolbar).toBool();
}

void TextEditSettingsContainer::setShowFindToolBar(bool on)
{
    setTextEditOption(store(), T::texteditshowfindtoolbar, on);
}

bool TextEditSettingsContainer::showLinksToolBar() const
{
    return textEditOption(store(), T::texteditshowlinkstoolbar).toBool();
}

void TextEditSettingsContainer::setShowLinksToolBar(bool on)
{
    setTextEditOption(store(), T::texteditshowlinkstoolbar, on);
}

bool TextEditSettingsContainer::showUndoToolBar() const
{
    return textEditOption(store(), T::texteditshowundotoolbar).toBool();
}

void TextEditSettingsContainer::setShowUndoToolBar(bool on)
{
    setTextEditOption(store(), T::texteditshowundotoolbar, on);
}

bool TextEditSettingsContainer::autoBulletList() const
{
    return textEditOption(store(), T::texteditautobulletlist).toBool();
}

void TextEditSettingsContainer::setAutoBulletList(bool on)
{
    setTextEditOption(store(), T::texteditautobulletlist, on);
}

int TextEditSettingsContainer::buttonSize() const
{
    return textEditOption(store(), T::texteditbuttonsize).toInt();
}

void TextEditSettingsContainer::setButtonSize(int size)
{
    setTextEditOption(store(), T::texteditbuttonsize, size);
}

void TextEditSettingsContainer::restoreDefaults()
{
    if (!store())
        return;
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
