#pragma once

#include <QPointer>

class QObject;
class QWidget;

namespace Orvan {
namespace OrvanBase {
class Container;
}

namespace ViewMan {

// Mix-in of the views whose activation every manager of the window must hear of (the map
// view, the text views and the text view's idea editors). A class using it must also be a
// QObject, since it is the object the focus notifications report.
class ManagedFocusView
{
public:
    explicit ManagedFocusView(QObject *container);
    virtual ~ManagedFocusView();

    // Has the container's view manager told when focus enters or leaves the widget,
    // reporting the view. Does nothing once the container is gone.
    void watchFocus(QWidget *view, QWidget *widget, bool withChildren);

    OrvanBase::Container *managedFocusContainer() const;

private:
    QPointer<QObject> m_container;
};

} // namespace ViewMan
} // namespace Orvan
