#pragma once

#include <QString>

namespace Orvan {
namespace Persistence {

class DocImporter;

// The importer types. The numbers are stored and passed by the document
// manager, so they never change; 10 is unused.
enum ImporterType : int {
    NativeImporterType = 1,
    BookmarkImporterType = 2,
    CSVImporterType = 3,
    EndNoteXMLImporterType = 4,
    HTMLImporterType = 5,
    InspirationImporterType = 6,
    MindGeniusImporterType = 7,
    MindViewImporterType = 8,
    MindManagerImporterType = 9,
    ODTImporterType = 11,
    PubMedXMLImporterType = 12,
    RISImporterType = 13,
    MSXmlBibliographyImporterType = 14,
    TabOutlineImporterType = 15,
    ImageImporterType = 16,
    SVGImporterType = 17,
};

// A new importer of the type, owned by the caller; null for a type without one.
DocImporter *createImporter(int type);

// The combined name filter of the type's importer; a null text for types the
// file dialogs do not offer (10, the image and SVG importers, unknown numbers).
QString importerFilterText(int type);

} // namespace Persistence
} // namespace Orvan
