#pragma once

#include <QPair>
#include <QString>
#include <QVector>

namespace Orvan {
namespace Document {

// Signal and slot texts of connections made together between the same two nodes.
using SignalSlotPair = QPair<QString, QString>;
using SignalSlotPairs = QVector<SignalSlotPair>;

} // namespace Document
} // namespace Orvan
