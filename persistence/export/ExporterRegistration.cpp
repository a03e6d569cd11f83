/*
 * Maps export type numbers to exporter objects and registers that mapping with the export-type
 * factory. registerExporters() hands over the same function, makeExporter(), for each type, and
 * the factory calls it later with the type and output folder. A new type needs both a case in the
 * switch and an entry in a registration list.
 */
#include "persistence/export/ExporterRegistration.h"

#include "persistence/export/bookmarks/BookmarkExporter.h"
#include "persistence/export/html/SimpleHTMLDocExporter.h"
#include "persistence/export/html/WebsiteExporter.h"
#include "persistence/export/image/ImageExporter.h"
#include "persistence/export/image/SVGExporter.h"
#include "persistence/export/odt/ODTDocExporter.h"
#include "persistence/export/office/MSDocDocExporter.h"
#include "persistence/export/office/MSDocxExporter.h"
#include "persistence/export/office/PowerPointExporter.h"
#include "persistence/export/text/CSVExporter.h"
#include "persistence/export/text/TabOutlineExporter.h"
#include "persistence/export/text/TextDocExporter.h"
#include "persistence/native/DocExporterFactory.h"
#include "persistence/native/HTMLDocExporter.h"
#include "platform/office/OfficeBackends.h"

namespace Orvan {
namespace Persistence {

namespace {

// Returns a new exporter and keeps no pointer to it. Neighbouring types often share a class and
// differ in one flag: 12 and 13 both give MSDocDocExporter, with the flag true for 13. A type
// without a case gives null.
DocExporter *makeExporter(int type, const QString &folder)
{
    switch (type) {
    case 5:
    case 6:
        return new HTMLDocExporter(folder, type == 6, true);
    case 7:
        return new WebsiteExporter(folder);
    case 8:
        return new ImageExporter;
    case 9:
        return new TextDocExporter;
    case 11:
        return new SVGExporter;
    case 12:
    case 13:
        return new MSDocDocExporter(folder, type == 13);
    case 14:
    case 15:
        return new MSDocxExporter(folder, type == 15);
    case 16:
    case 17:
    case 18:
        // Type 16 is the plain page, 17 turns on the outline and 18 embeds the pictures; meta tags
        // stay off for these three.
        return new SimpleHTMLDocExporter(folder, type == 17, false, type == 18);
    case 19:
        return new BookmarkExporter;
    case 20:
        return new TabOutlineExporter;
    case 21:
    case 22:
        return new ODTDocExporter(folder, type == 22);
    case 26:
        return new PowerPointExporter(folder);
    case 24:
    case 25: {
        auto *exporter = new CSVExporter;
        exporter->setProjectPlan(type == 25);
        return exporter;
    }
    default:
        return nullptr;
    }
}

} // namespace

void registerExporters()
{
    for (int type : {5, 6, 7, 8, 9, 11, 16, 17, 18, 19, 20, 21, 22, 24, 25})
        registerDocExporterMaker(type, &makeExporter);
    // Word through the office stand-in.
    Office::registerOfficeBackends();
    for (int type : {12, 13, 14, 15})
        registerDocExporterMaker(type, &makeExporter);
    registerDocExporterMaker(26, &makeExporter);
}

} // namespace Persistence
} // namespace Orvan
