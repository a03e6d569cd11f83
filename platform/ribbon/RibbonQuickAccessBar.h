#pragma once

#include <QToolBar>

namespace Orvan {
namespace RibbonKit {

// The small row of icon buttons in the ribbon's header line. It starts hidden; a caller that
// puts commands into it shows it.
class RibbonQuickAccessBar : public QToolBar
{
    Q_OBJECT
public:
    explicit RibbonQuickAccessBar(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace RibbonKit
} // namespace Orvan
