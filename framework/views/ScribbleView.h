#pragma once

#include "framework/views/ManagerWatchedView.h"

#include <QImage>
#include <QSize>

namespace Orvan {
namespace Scribble {

// Mix-in of the views that take the paint window's finished picture while they have focus.
class ScribbleView : public OrvanBase::ManagerWatchedView<OrvanBase::ManagerKind::Scribble>
{
public:
    using ManagerWatchedView::ManagerWatchedView;

    // The picture to paint on, offered for the size; null when there is none.
    virtual QImage image(const QSize &) const { return QImage(); }
    // Takes the painted picture back; false when the view refused it.
    virtual bool setImage(const QImage &) { return true; }
};

} // namespace Scribble
} // namespace Orvan
