#pragma once

#include "widgets/windows/MainWindow.h"

namespace Orvan {
namespace OrvanWidgets {

class SDISubWindow;
class SDISubWindowWidget;

// The window of one document. Besides its floating tool bars and dock widgets it drags along
// the windows that belong to it (sub-windows and sub-window widgets), visible or not, and
// raises and lowers them with itself.
class SDIMainWindow : public MainWindow
{
    Q_OBJECT
public:
    SDIMainWindow(QWidget *parent, Qt::WindowFlags flags, bool managesStatusBar, bool ribbonMode);
    ~SDIMainWindow() override;

    void registerSubWindow(SDISubWindow *window);
    void registerSubWindowWidget(SDISubWindowWidget *widget);

    void raiseFloatingWindows() override;
    void lowerFloatingWindows() override;

public slots:
    void setDockWidgetsMovable(bool movable) override;

protected:
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QList<QPointer<SDISubWindow>> m_subWindows;
    QList<QPointer<SDISubWindowWidget>> m_subWindowWidgets;
};

} // namespace OrvanWidgets
} // namespace Orvan
