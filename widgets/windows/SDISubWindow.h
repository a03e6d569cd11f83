#pragma once

#include "widgets/windows/MainWindow.h"

namespace Orvan {
namespace OrvanWidgets {

// A tool window with tool bars of its own that belongs to a document window and follows it.
// Always in tool-bar mode.
class SDISubWindow : public MainWindow
{
    Q_OBJECT
public:
    // parent must be an SDIMainWindow or null; with null the window follows nothing.
    SDISubWindow(QWidget *parent, Qt::WindowFlags flags, bool managesStatusBar);
    ~SDISubWindow() override;

    bool isSecondaryWindow() const override { return true; }
};

} // namespace OrvanWidgets
} // namespace Orvan
