#pragma once

#include <QCoreApplication>
#include <QEvent>

namespace TestSupport {

// Deletes the objects that deleteLater() has queued, as the event loop would.
inline void flushDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace TestSupport
