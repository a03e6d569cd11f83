// The one table of importers. To register an importer, include its header
// below and add a case for its type that returns a new instance, in type order.
#include "persistence/native/ImporterFactory.h"

#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "persistence/import/BibliographicImporters.h"
#include "persistence/import/BookmarkImporter.h"
#include "persistence/import/CSVImporter.h"
#include "persistence/import/HTMLImporter.h"
#include "persistence/import/InspirationImporter.h"
#include "persistence/import/MindGeniusImporter.h"
#include "persistence/import/MindManagerImporter.h"
#include "persistence/import/MindViewImporter.h"
#include "persistence/import/PictureImporters.h"
#include "persistence/import/TabOutlineImporter.h"
#include "persistence/native/DocImporter.h"
#include "persistence/native/XMLDocImporter.h"

namespace Orvan {
namespace Persistence {

DocImporter *createImporter(int type)
{
    switch (type) {
    case NativeImporterType: {
        // Without the lists a document's other layers would be lost on reading.
        auto *importer = new XMLDocImporter;
        importer->setPerLayerLists(FeatureMan::FeatureManager::isEnabled(FeatureMan::Layers));
        return importer;
    }
    case BookmarkImporterType: return new BookmarkImporter;
    case CSVImporterType: return new CSVImporter;
    case EndNoteXMLImporterType: return new EndNoteXMLImporter;
    case HTMLImporterType: return new HTMLImporter;
    case InspirationImporterType: return new InspirationImporter;
    case MindGeniusImporterType: return new MindGeniusImporter;
    case MindViewImporterType: return new MindViewImporter;
    case MindManagerImporterType: return new MindManagerImporter;
    case ODTImporterType: return new ODTImporter;
    case PubMedXMLImporterType: return new PubMedXMLImporter;
    case RISImporterType: return new RISImporter;
    case MSXmlBibliographyImporterType: return new MSXmlBibliographyImporter;
    case TabOutlineImporterType: return new TabOutlineImporter;
    case ImageImporterType: return new ImageImporter;
    case SVGImporterType: return new SVGImporter;
    default:
        return nullptr;
    }
}

} // namespace Persistence
} // namespace Orvan
