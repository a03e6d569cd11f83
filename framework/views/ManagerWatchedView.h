#pragma once

#include "framework/managers/ManagerKind.h"
#include "framework/managers/ManagerLookup.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace Orvan {
namespace OrvanBase {

// The part every feature mix-in shares: it remembers the window's container and hands the
// focus changes of a view to the one manager of its kind, as long as the container lives.
template <ManagerKind Kind>
class ManagerWatchedView
{
public:
    explicit ManagerWatchedView(QObject *container)
        : m_container(container)
    {
    }
    virtual ~ManagerWatchedView() = default;

    void watchFocus(QObject *view, QWidget *widget, bool childFlag)
    {
        watchFocusOfKind(m_container, Kind, view, widget, childFlag);
    }

protected:
    QObject *watchedContainer() const { return m_container.data(); }

private:
    QPointer<QObject> m_container;
};

} // namespace OrvanBase
} // namespace Orvan
