#pragma once

#include "core/Enums.h"

#include <QList>
#include <QPointer>

class QObject;
class QWidget;

namespace Orvan {
namespace DockWidgetMan {

// Mix-in of the views that decide which tool bars the window shows while they have focus.
class DockView
{
public:
    explicit DockView(QObject *container);
    virtual ~DockView();

    virtual QList<Global::Enums::ToolBarKey> toolBars() const { return {}; }

    // Reaches the window's dock-widget manager while the container lives; otherwise nothing.
    void watchFocus(QObject *view, QWidget *widget, bool childFlag);

private:
    QPointer<QObject> m_container;
};

} // namespace DockWidgetMan
} // namespace Orvan
