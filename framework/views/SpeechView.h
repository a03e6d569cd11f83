#pragma once

#include "framework/views/ManagerWatchedView.h"

namespace Orvan {
namespace SpeechMan {

// Mix-in of the views whose texts the speech manager reads aloud while they have focus.
class SpeechView : public OrvanBase::ManagerWatchedView<OrvanBase::ManagerKind::Speech>
{
public:
    using ManagerWatchedView::ManagerWatchedView;
};

} // namespace SpeechMan
} // namespace Orvan
