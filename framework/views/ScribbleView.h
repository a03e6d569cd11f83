#pragma once

#include "framework/views/ManagerWatchedView.h"

#include <QImage>
#include <QSize>
#include <QUuid>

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
    // What image() was taken from (the selected idea); null when it came from nothing.
    virtual QUuid imageSource() const { return QUuid(); }
    // Takes the painted picture back for what it was taken from, whatever is selected now.
    virtual bool setImageFor(const QUuid &source, const QImage &picture)
    {
        (void)source;
        return setImage(picture);
    }
};

} // namespace Scribble
} // namespace Orvan
