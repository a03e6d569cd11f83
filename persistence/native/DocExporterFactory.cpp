/*
 * Turns an export type number into a new exporter. Types 1 to 4 and 27 are built here; the other
 * types go through a table of makers that registerDocExporterMaker fills, so a maker has to be
 * registered before its type is asked for. The exporterNeeds questions each build an exporter, ask
 * it and delete it, and answer false when none could be built.
 */
#include "persistence/native/DocExporterFactory.h"

#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "persistence/import/MSXmlBibliographyExporter.h"
#include "persistence/native/XMLStreamDocExporter.h"

#include <array>
#include <memory>

namespace Orvan {
namespace Persistence {

namespace {
constexpr int kLastExportType = 27;

std::array<DocExporterMaker, kLastExportType + 1> &exporterMakers()
{
    // Built at the first call, so a maker registered during start-up finds the table ready, with
    // every slot null.
    static std::array<DocExporterMaker, kLastExportType + 1> makers{};
    return makers;
}

// Guards each index into the table: a type is its own index, so slot 0 stays unused.
bool typeMakesExporter(int type)
{
    return type >= 1 && type <= kLastExportType && type != 10 && type != 23;
}
} // namespace

void registerDocExporterMaker(int type, DocExporterMaker maker)
{
    if (typeMakesExporter(type))
        exporterMakers()[std::size_t(type)] = maker;
}

DocExporter *createDocExporter(int type, const QString &outputFolder)
{
    switch (type) {
    case 1:
    case 2:
    case 3:
    case 4: {
        auto *exporter = new XMLStreamDocExporter;
        exporter->setLayer(0);
        exporter->setAllLayers(FeatureMan::FeatureManager::isEnabled(FeatureMan::Layers));
        // Types 1 and 2 go without settings, 3 and 4 with them.
        exporter->setIncludeSettings(type >= 3);
        exporter->setStructureOnly(type == 4);
        return exporter;
    }
    case 27:
        return new MSXmlBibliographyExporter(outputFolder);
    default: {
        // The other formats' exporters come with the export library.
        if (!typeMakesExporter(type))
            return nullptr;
        const DocExporterMaker maker = exporterMakers()[std::size_t(type)];
        return maker ? maker(type, outputFolder) : nullptr;
    }
    }
}

bool canMakeDocExporter(int type)
{
    // The types createDocExporter builds without a maker; both lists must change together.
    if ((type >= 1 && type <= 4) || type == 27)
        return true;
    return typeMakesExporter(type) && exporterMakers()[std::size_t(type)];
}

namespace {
template <typename Question> bool askExporter(int type, Question question)
{
    const std::unique_ptr<DocExporter> exporter(createDocExporter(type, QString()));
    return exporter && question(*exporter);
}
} // namespace

bool exporterNeedsMapImage(int type)
{
    return askExporter(type, [](const DocExporter &exporter) { return exporter.needsMapImage(); });
}

bool exporterNeedsMapPicture(int type)
{
    return askExporter(type, [](const DocExporter &exporter) { return exporter.needsMapPicture(); });
}

bool exporterNeedsMapVectorPicture(int type)
{
    return askExporter(type, [](const DocExporter &exporter) { return exporter.needsMapVectorPicture(); });
}

bool exporterNeedsImageMap(int type)
{
    return askExporter(type, [](const DocExporter &exporter) { return exporter.needsImageMap(); });
}

} // namespace Persistence
} // namespace Orvan
