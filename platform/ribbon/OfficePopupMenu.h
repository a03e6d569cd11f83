#pragma once

#include <QMenu>

class QWidgetAction;

namespace Orvan {
namespace RibbonKit {

// A pop-up menu that can hold widgets as entries, such as the larger gallery that drops from
// an in-ribbon gallery.
class OfficePopupMenu : public QMenu
{
    Q_OBJECT
public:
    explicit OfficePopupMenu(QWidget *parent = nullptr);

    // Adds the widget as an entry of its own; the menu takes it over.
    QWidgetAction *addWidget(QWidget *widget);
};

} // namespace RibbonKit
} // namespace Orvan
