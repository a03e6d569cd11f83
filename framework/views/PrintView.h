#pragma once

#include "framework/views/ManagerWatchedView.h"

namespace Orvan {
namespace PrintMan {

// Mix-in of the views that the print manager prints while they have focus.
class PrintView : public OrvanBase::ManagerWatchedView<OrvanBase::ManagerKind::Print>
{
public:
    using ManagerWatchedView::ManagerWatchedView;
};

} // namespace PrintMan
} // namespace Orvan
