// The one table of importers. To register an importer, include its header
// below and add a case for its type that returns a new instance, in type order.
#include "persistence/native/ImporterFactory.h"

#include "persistence/native/DocImporter.h"

namespace Orvan {
namespace Persistence {

DocImporter *createImporter(int type)
{
    switch (type) {
    default:
        return nullptr;
    }
}

} // namespace Persistence
} // namespace Orvan
