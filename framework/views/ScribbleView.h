#pragma once

#include "framework/views/ManagerWatchedView.h"

namespace Orvan {
namespace Scribble {

// Mix-in of the views that take the paint window's finished picture while they have focus.
class ScribbleView : public OrvanBase::ManagerWatchedView<OrvanBase::ManagerKind::Scribble>
{
public:
    using ManagerWatchedView::ManagerWatchedView;
};

} // namespace Scribble
} // namespace Orvan
