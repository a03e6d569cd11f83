/*
 * Translates a change notice, given as a group number and a variable name, into a typed signal.
 * The notice carries no value; the handler reads it from the options container, which must
 * therefore already hold the new value when the notice arrives.
 */
#include "mapview/options/MMViewOptionsSignaller.h"

#include "core/VariableDefs.h"
#include "framework/options/MMViewOptionsContainer.h"

namespace Orvan {
namespace MMViewOptionsUI {

namespace {
// The settings group of the map view options.
const int kMapViewOptionsGroup = 5;
} // namespace

// The container is kept as a plain pointer and not owned, so it has to outlive this object or at
// least the last notice.
MMViewOptionsSignaller::MMViewOptionsSignaller(const MMViewOptionsContainer *options, QObject *parent)
    : QObject(parent)
    , m_options(options)
{
}

MMViewOptionsSignaller::~MMViewOptionsSignaller() = default;

void MMViewOptionsSignaller::handleVariableChanged(int group, const QString &name)
{
    namespace M = Orvan::Util::VariableDefs::MapViewOptions;
    // Names are compared only within this group; a notice from group 4, say, ends here even if its
    // name matches.
    if (group != kMapViewOptionsGroup || !m_options)
        return;
    // At most one branch runs per notice, and a name not listed emits nothing. A change of
    // maxideaiconsize, for instance, emits ideaMaxIconSizeChanged with the container's current
    // maximum.
    if (name == M::restrictideaiconsize.name())
        emit restrictIdeaIconSizeChanged(m_options->restrictIdeaIconSize());
    else if (name == M::maxideaiconsize.name())
        emit ideaMaxIconSizeChanged(m_options->maxIdeaIconSize());
    else if (name == M::autotransparencyideaicon.name())
        emit autoTransparencyIdeaIconChanged(m_options->autoTransparencyIdeaIcon());
    else if (name == M::ideaiconinbackground.name())
        emit ideaIconInBackgroundChanged(m_options->ideaIconInBackground());
    else if (name == M::ideaiconbrightness.name())
        emit ideaIconBrightnessChanged(m_options->ideaIconBrightness());
    else if (name == M::linkhovertime.name())
        emit linkByHoverTimeChanged(m_options->linkHoverTime());
    else if (name == M::minzoomfactor.name())
        emit minZoomFactorChanged(m_options->minZoomFactor());
    else if (name == M::maxzoomfactor.name())
        emit maxZoomFactorChanged(m_options->maxZoomFactor());
    else if (name == M::animateopacityofselecteditems.name())
        emit animateOpacityOfSelectedItemsChanged(m_options->animateOpacityOfSelectedItems());
}

} // namespace MMViewOptionsUI
} // namespace Orvan
