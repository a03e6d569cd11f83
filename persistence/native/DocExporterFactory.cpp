#include "persistence/native/DocExporterFactory.h"

#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "persistence/import/MSXmlBibliographyExporter.h"
#include "persistence/native/XMLStreamDocExporter.h"

#include <memory>

namespace Orvan {
namespace Persistence {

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
        exporter->setIncludeSettings(type >= 3);
        exporter->setStructureOnly(type == 4);
        return exporter;
    }
    case 27:
        return new MSXmlBibliographyExporter(outputFolder);
    default:
        // The other formats' exporters come with the export library.
        return nullptr;
    }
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
