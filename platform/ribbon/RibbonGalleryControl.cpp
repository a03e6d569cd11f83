/*
 * Wraps a RibbonGallery as a group control whose width follows the stage. columnsFor() serves both
 * stageSizeHint() and updateLayout(), so the width asked for matches the columns shown.
 */
#include "platform/ribbon/RibbonGalleryControl.h"

#include "platform/ribbon/RibbonGallery.h"
#include "platform/ribbon/RibbonStyle.h"

#include <algorithm>

namespace Orvan {
namespace RibbonKit {

namespace {

// Items in a row when a size definition leaves it open.
constexpr int kGalleryDefaultColumns = 4;

} // namespace

RibbonGalleryControl::RibbonGalleryControl(RibbonGroup *parentGroup)
    : RibbonControl(parentGroup)
    , m_gallery(new RibbonGallery(this))
{
    followVisibility(m_gallery);
}

// A set maximum wins but never falls below the minimum: 6 and 3 give 6, 0 and 3 give 3, 0 and 0
// give 4. The stage's definition must not be null.
int RibbonGalleryControl::columnsFor(GroupSize stage) const
{
    const RibbonControlSizeDefinition *definition = sizeDefinition(stage);
    if (definition->maximumItemCount() > 0)
        return std::max(definition->maximumItemCount(), definition->minimumItemCount());
    if (definition->minimumItemCount() > 0)
        return definition->minimumItemCount();
    return kGalleryDefaultColumns;
}

// Three rows fill a column in RibbonGroup::arrange(), so the gallery shares its column with no
// other control.
int RibbonGalleryControl::stageRowSpan(GroupSize) const
{
    return 3;
}

QSize RibbonGalleryControl::stageSizeHint(GroupSize stage) const
{
    const int width = std::max(m_gallery->widthForColumns(columnsFor(stage)), m_gallery->minimumWidth());
    return QSize(width, RibbonMetrics::of(this).contentHeight);
}

void RibbonGalleryControl::updateLayout()
{
    m_gallery->setColumnCount(columnsFor(currentSize()));
    m_gallery->setGeometry(rect());
}

} // namespace RibbonKit
} // namespace Orvan
