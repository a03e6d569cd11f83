#pragma once

class QMenu;
class QWidget;

namespace Orvan {
namespace OrvanBase {

// Implemented by the pop-up menu manager: the window's named pop-up menus.
class PopupMenuProvider
{
public:
    enum MenuId { EditMenu = 1 };

    virtual ~PopupMenuProvider() = default;

    // The menu registered under the id for the window, created on first request; null
    // when there is none.
    virtual QMenu *menu(int id, QWidget *window) = 0;
};

} // namespace OrvanBase
} // namespace Orvan
