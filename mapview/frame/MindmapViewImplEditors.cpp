#include "mapview/frame/MindmapViewImpl.h"

#include "framework/managers/Container.h"

#include <QSplitter>

namespace Orvan {
namespace MMView {

OrvanBase::Container *MindmapViewImpl::ownerContainer() const
{
    return qobject_cast<OrvanBase::Container *>(container());
}

bool MindmapViewImpl::isTextViewShown() const
{
    // The window's views share one splitter: the text view is shown when another pane has a
    // share of it.
    auto *splitter = qobject_cast<QSplitter *>(parentWidget());
    if (!splitter)
        return false;
    const QList<int> sizes = splitter->sizes();
    const int own = splitter->indexOf(const_cast<MindmapViewImpl *>(this));
    for (int i = 0; i < sizes.size(); ++i) {
        if (i != own && sizes.at(i) > 0)
            return true;
    }
    return false;
}

} // namespace MMView
} // namespace Orvan
