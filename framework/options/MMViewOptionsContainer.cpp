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

QVariant mapViewOption(const Orvan::Util::VariableContainer *store, const Orvan::Util::VariableDef &def)
{
    return store ? store->value(def) : QVariant();
}

template<typename T>
void setMapViewOption(Orvan::Util::VariableContainer *store, const Orvan::Util::VariableDef &def, T value)
{
    if (store && mapViewOption(store, def).value<T>() != value)
        store->setVariable(def, QVariant::fromValue(value));
}

} // namespace

MMViewOptionsContainer::MMViewOptionsContainer(Orvan::Util::VariableContainer *store,
                                               Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
    addVariables(mapViewOptionDefaults);
}

MMViewOptionsContainer::~MMViewOptionsContainer() = default;

void MMViewOptionsContainer::initialize(bool tableRegistered)
{
    if (!tableRegistered)
        addVariables(mapViewOptionDefaults);
}

int MMViewOptionsContainer::maxIdeaIconSize() const
{
    return mapViewOption(store(), M::maxideaiconsize).toInt();
}

bool MMViewOptionsContainer::restrictIdeaIconSize() const
{
    return mapViewOption(store(), M::restrictideaiconsize).toBool();
}

bool MMViewOptionsContainer::ideaIconInBackground() const
{
    return mapViewOption(store(), M::ideaiconinbackground).toBool();
}

double MMViewOptionsContainer::ideaIconBrightness() const
{
    return mapViewOption(store(), M::ideaiconbrightness).toDouble();
}

bool MMViewOptionsContainer::autoTransparencyIdeaIcon() const
{
    return mapViewOption(store(), M::autotransparencyideaicon).toBool();
}

int MMViewOptionsContainer::linkHoverTime() const
{
    return mapViewOption(store(), M::linkhovertime).toInt();
}

double MMViewOptionsContainer::minZoomFactor() const
{
    return mapViewOption(store(), M::minzoomfactor).toDouble();
}

double MMViewOptionsContainer::maxZoomFactor() const
{
    return mapViewOption(store(), M::maxzoomfactor).toDouble();
}

bool MMViewOptionsContainer::animateOpacityOfSelectedItems() const
{
    return mapViewOption(store(), M::animateopacityofselecteditems).toBool();
}

void MMViewOptionsContainer::setMaxIdeaIconSize(int size)
{
    setMapViewOption(store(), M::maxideaiconsize, size);
}

void MMViewOptionsContainer::setRestrictIdeaIconSize(bool on)
{
    setMapViewOption(store(), M::restrictideaiconsize, on);
}

void MMViewOptionsContainer::setIdeaIconInBackground(bool on)
{
    setMapViewOption(store(), M::ideaiconinbackground, on);
}

void MMViewOptionsContainer::setIdeaIconBrightness(double brightness)
{
    setMapViewOption(store(), M::ideaiconbrightness, brightness);
}

void MMViewOptionsContainer::setAutoTransparencyIdeaIcon(bool on)
{
    setMapViewOption(store(), M::autotransparencyideaicon, on);
}

void MMViewOptionsContainer::setLinkHoverTime(int tenths)
{
    setMapViewOption(store(), M::linkhovertime, tenths);
}

void MMViewOptionsContainer::setMinZoomFactor(double factor)
{
    setMapViewOption(store(), M::minzoomfactor, factor);
}

void MMViewOptionsContainer::setMaxZoomFactor(double factor)
{
    setMapViewOption(store(), M::maxzoomfactor, factor);
}

void MMViewOptionsContainer::setAnimateOpacityOfSelectedItems(bool on)
{
    setMapViewOption(store(), M::animateopacityofselecteditems, on);
}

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
