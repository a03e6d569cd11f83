#pragma once

class QWidget;

namespace Orvan {
namespace OrvanBase {

// Implemented by the document windows' main-window base: whether the window shows the
// ribbon, and the ribbon bar's quick-access bar.
class RibbonWindowIF
{
public:
    virtual ~RibbonWindowIF() = default;

    // The ribbon flag given to the window at construction.
    virtual bool isRibbonWindow() const = 0;
    // Null when the window has no ribbon bar or the bar has no quick-access bar. Commands
    // are placed on it with QWidget::addAction.
    virtual QWidget *quickAccessBar() const = 0;
    // Lets the ribbon bar draw the window's frame in its own theme; nothing without a ribbon bar.
    virtual void enableRibbonFrameTheme() = 0;
};

} // namespace OrvanBase
} // namespace Orvan
