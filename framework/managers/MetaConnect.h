#pragma once

#include <Qt>

class QObject;

namespace Orvan {
namespace OrvanBase {

// Connects a signal to a slot or signal named by its signature ("logMessage(int,QString)").
// Used where the other side is a window or log target of a higher library whose type the
// framework cannot name. A missing object or member fails quietly and answers false.
// A leading code digit as left by SIGNAL()/SLOT() is accepted and skipped.
bool connectByName(const QObject *sender, const char *signal, const QObject *receiver, const char *method,
                   Qt::ConnectionType type = Qt::AutoConnection);

} // namespace OrvanBase
} // namespace Orvan
