#include "core/Exception.h"
#include "document/model/DocumentObj.h"
#include "framework/settings/FeatureManager.h"
#include "fuzz/FuzzGuiApplication.h"
#include "fuzz/FuzzInputFile.h"
#include "persistence/import/CSVImporter.h"

#include <QCoreApplication>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInput::startGuiApplication(argc, argv);
    Orvan::FeatureMan::FeatureManager::create();
    return 0;
}

// A comma-separated outline opened as a new map: the probe that recognises it by its header,
// the rows read with their quotes, and the ideas hung by their heading numbers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Each row is an idea: a bound on the file bounds the map.
    if (size > 64 * 1024)
        return 0;
    const QString path = FuzzInput::writeInputFile(QStringLiteral("outline.csv"), data, size);
    if (path.isEmpty())
        return 0;
    Orvan::Persistence::CSVImporter::isCSVFile(path);
    {
        Orvan::Document::DocumentObj document(nullptr);
        Orvan::Document::DocumentObj *target = &document;
        Orvan::Persistence::CSVImporter importer;
        try {
            importer.import(path, &target, 0);
        } catch (const Orvan::Util::Exception &) {
            // Refusing a file is a correct answer.
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
