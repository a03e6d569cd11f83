#pragma once

#include "platform/ribbon/RibbonControl.h"

namespace Orvan {
namespace RibbonKit {

class RibbonGallery;

// A gallery as a ribbon control: it takes the group's full height, and its size definitions'
// item counts decide how many items a row shows in each stage.
class RibbonGalleryControl : public RibbonControl
{
    Q_OBJECT
public:
    explicit RibbonGalleryControl(RibbonGroup *parentGroup = nullptr);

    RibbonGallery *gallery() const { return m_gallery; }

    int stageRowSpan(GroupSize stage) const override;
    QSize stageSizeHint(GroupSize stage) const override;

protected:
    void updateLayout() override;

private:
    int columnsFor(GroupSize stage) const;

    RibbonGallery *m_gallery;
};

} // namespace RibbonKit
} // namespace Orvan
