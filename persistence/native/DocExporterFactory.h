#pragma once

#include <QString>

namespace Orvan {
namespace Persistence {

class DocExporter;

// The exporter of an export type, owned by the caller; null for a type that
// makes none.
DocExporter *createDocExporter(int type, const QString &outputFolder);
// Whether createDocExporter makes an exporter of this type in this program.
bool canMakeDocExporter(int type);

// Makes the exporter of one type; the export library, which lies above this one, registers
// its exporters' makers at start-up so that every caller of createDocExporter reaches them.
using DocExporterMaker = DocExporter *(*)(int type, const QString &outputFolder);
// Types 10 and 23 and numbers outside 1-27 make no exporter and cannot be registered.
void registerDocExporterMaker(int type, DocExporterMaker maker);

// Each asks a temporary exporter of the type; false when the type makes none.
bool exporterNeedsMapImage(int type);
bool exporterNeedsMapPicture(int type);
bool exporterNeedsMapVectorPicture(int type);
bool exporterNeedsImageMap(int type);

} // namespace Persistence
} // namespace Orvan
