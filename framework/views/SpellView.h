#pragma once

#include "framework/views/ManagerWatchedView.h"

namespace Orvan {
namespace SpellMan {

// Mix-in of the views whose texts the spelling manager checks while they have focus.
class SpellView : public OrvanBase::ManagerWatchedView<OrvanBase::ManagerKind::Spelling>
{
public:
    using ManagerWatchedView::ManagerWatchedView;
};

} // namespace SpellMan
} // namespace Orvan
