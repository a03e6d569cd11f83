#pragma once

#include <QString>

namespace Orvan {
namespace Persistence {

class DocExporter;

// The exporter of an export type, owned by the caller; null for a type that
// makes none.
DocExporter *createDocExporter(int type, const QString &outputFolder);

// Each asks a temporary exporter of the type; false when the type makes none.
bool exporterNeedsMapImage(int type);
bool exporterNeedsMapPicture(int type);
bool exporterNeedsMapVectorPicture(int type);
bool exporterNeedsImageMap(int type);

} // namespace Persistence
} // namespace Orvan
