#pragma once

#include <QMainWindow>
#include <QPointer>

namespace Orvan {
namespace RibbonKit {

class RibbonBar;

// A main window that carries a ribbon above its tool bars and central widget. The window keeps
// the desktop's own title bar.
class RibbonMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit RibbonMainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~RibbonMainWindow() override;

    // The window's ribbon, made on the first request.
    RibbonBar *ribbonBar();

protected:
    // Ctrl+F1 folds the ribbon even when no command of the window carries that shortcut; a
    // command that does wins, as shortcuts come before key presses.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<RibbonBar> m_ribbonBar;
};

} // namespace RibbonKit
} // namespace Orvan
