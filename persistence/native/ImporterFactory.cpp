#include "persistence/native/ImporterFactory.h"

#include "persistence/native/DocImporter.h"

#include <memory>

namespace Orvan {
namespace Persistence {

QString importerFilterText(int type)
{
    // The image and SVG importers are reached through their own dialogs, so
    // only types up to 15 are offered in the open dialog.
    if (type < NativeImporterType || type > TabOutlineImporterType)
        return QString();
    const std::unique_ptr<DocImporter> importer(createImporter(type));
    return importer ? importer->combinedNameFilter() : QString();
}

} // namespace Persistence
} // namespace Orvan
