#pragma once

class QWidget;

namespace Orvan {
namespace OrvanBase {
class UIWidgetRegistry;
}
namespace RibbonKit {
class RibbonSystemMenu;
}

namespace RibbonMan {

// Fills the ribbon's File menu with the file, print and close commands of the registry, in a
// fixed order. A lead command heads a block: its entry runs it, and its pop-up page lists it
// with its related commands. Commands nobody registered are left out, a block whose lead is
// missing with them; the row of buttons at the bottom gets the Quit button.
void fillRibbonFileMenu(RibbonKit::RibbonSystemMenu *menu, OrvanBase::UIWidgetRegistry *registry, QWidget *window);

} // namespace RibbonMan
} // namespace Orvan
