/*
 * Offers the map view's icon, link, zoom and animation options as typed values over the shared
 * variable store. The constructor registers the default texts, and each getter converts the stored
 * option when it is called, so a change in the store shows at the next read. Setters hand their
 * value to the base class's setStoredOption, and a reset removes stored values so that the
 * defaults apply again.
 */
#include "framework/options/MMViewOptionsContainer.h"

#include "core/VariableContainer.h"
#include "core/VariableDefs.h"

#include <QVariant>

namespace Orvan {
namespace MMViewOptionsUI {

namespace {

namespace M = Orvan::Util::VariableDefs::MapViewOptions;

const Orvan::UIUtil::SettingDefault mapViewOptionDefaults[] = {
    {&M::maxideaiconsize, "100"},
    {&M::restrictideaiconsize, "true"},
    {&M::ideaiconinbackground, "true"},
    {&M::ideaiconbrightness, "0.7"},
    {&M::autotransparencyideaicon, "true"},
    {&M::linkhovertime, "5"},
    {&M::minzoomfactor, "0.05"},
    {&M::maxzoomfactor, "4.0"},
    {&M::animateopacityofselecteditems, "true"},
    {nullptr, nullptr},
};

} // namespace

MMViewOptionsContainer::MMViewOptionsContainer(Orvan::Util::VariableContainer *store,
                                               Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
    addVariables(mapViewOptionDefaults);
}

MMViewOptionsContainer::~MMViewOptionsContainer() = default;

// With false the same table is added once more; with true the call changes nothing, since the
// constructor's registration stands.
void MMViewOptionsContainer::initialize(bool tableRegistered)
{
    if (!tableRegistered)
        addVariables(mapViewOptionDefaults);
}

int MMViewOptionsContainer::maxIdeaIconSize() const
{
    return storedOption(M::maxideaiconsize).toInt();
}

bool MMViewOptionsContainer::restrictIdeaIconSize() const
{
    return storedOption(M::restrictideaiconsize).toBool();
}

bool MMViewOptionsContainer::ideaIconInBackground() const
{
    return storedOption(M::ideaiconinbackground).toBool();
}

// The conversion from text expects a point as decimal sign whatever the user's locale, so "0.7"
// reads as 0.7 everywhere.
double MMViewOptionsContainer::ideaIconBrightness() const
{
    return storedOption(M::ideaiconbrightness).toDouble();
}

bool MMViewOptionsContainer::autoTransparencyIdeaIcon() const
{
    return storedOption(M::autotransparencyideaicon).toBool();
}

int MMViewOptionsContainer::linkHoverTime() const
{
    return storedOption(M::linkhovertime).toInt();
}

double MMViewOptionsContainer::minZoomFactor() const
{
    return storedOption(M::minzoomfactor).toDouble();
}

double MMViewOptionsContainer::maxZoomFactor() const
{
    return storedOption(M::maxzoomfactor).toDouble();
}

bool MMViewOptionsContainer::animateOpacityOfSelectedItems() const
{
    return storedOption(M::animateopacityofselecteditems).toBool();
}

void MMViewOptionsContainer::setMaxIdeaIconSize(int size)
{
    setStoredOption(M::maxideaiconsize, size);
}

void MMViewOptionsContainer::setRestrictIdeaIconSize(bool on)
{
    setStoredOption(M::restrictideaiconsize, on);
}

void MMViewOptionsContainer::setIdeaIconInBackground(bool on)
{
    setStoredOption(M::ideaiconinbackground, on);
}

void MMViewOptionsContainer::setIdeaIconBrightness(double brightness)
{
    setStoredOption(M::ideaiconbrightness, brightness);
}

void MMViewOptionsContainer::setAutoTransparencyIdeaIcon(bool on)
{
    setStoredOption(M::autotransparencyideaicon, on);
}

void MMViewOptionsContainer::setLinkHoverTime(int tenths)
{
    setStoredOption(M::linkhovertime, tenths);
}

// The factor is passed on as given and not compared with the maximum, so a caller that changes
// both has to keep them in order.
void MMViewOptionsContainer::setMinZoomFactor(double factor)
{
    setStoredOption(M::minzoomfactor, factor);
}

void MMViewOptionsContainer::setMaxZoomFactor(double factor)
{
    setStoredOption(M::maxzoomfactor, factor);
}

void MMViewOptionsContainer::setAnimateOpacityOfSelectedItems(bool on)
{
    setStoredOption(M::animateopacityofselecteditems, on);
}

// Works by removal, so it writes no second copy of the default values. A new option has to be
// added to this list as well as to the table, or a reset will keep its stored value.
void MMViewOptionsContainer::resetToDefaults()
{
    if (!store())
        return;
    for (const Orvan::Util::VariableDef *def :
         {&M::ideaiconinbackground, &M::ideaiconbrightness, &M::autotransparencyideaicon, &M::maxideaiconsize,
          &M::restrictideaiconsize, &M::minzoomfactor, &M::maxzoomfactor, &M::animateopacityofselecteditems})
        store()->removeVariable(*def);
}

} // namespace MMViewOptionsUI
} // namespace Orvan
