#include "core/Exception.h"
#include "document/model/DocumentObj.h"
#include "framework/settings/FeatureManager.h"
#include "fuzz/FuzzGuiApplication.h"
#include "fuzz/FuzzInputFile.h"
#include "persistence/import/TabOutlineImporter.h"

#include <QCoreApplication>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInput::startGuiApplication(argc, argv);
    Orvan::FeatureMan::FeatureManager::create();
    return 0;
}

// A tab-indented outline opened as a new map: its text decoded, its lines turned into levels,
// and the ideas hung by level, however the depths jump.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Each line is an idea: a bound on the file bounds the map.
    if (size > 64 * 1024)
        return 0;
    const QString path = FuzzInput::writeInputFile(QStringLiteral("outline.txt"), data, size);
    if (path.isEmpty())
        return 0;
    {
        Orvan::Document::DocumentObj document(nullptr);
        Orvan::Document::DocumentObj *target = &document;
        Orvan::Persistence::TabOutlineImporter importer;
        try {
            importer.import(path, &target, 0);
        } catch (const Orvan::Util::Exception &) {
            // Refusing a file is a correct answer.
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
