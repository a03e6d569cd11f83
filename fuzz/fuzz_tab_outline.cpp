#include "fuzz/FuzzImport.h"
#include "persistence/import/TabOutlineImporter.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInput::startImporterServices(argc, argv);
    return 0;
}

// A tab-indented outline opened as a new map: its text decoded, its lines turned into levels,
// and the ideas hung by level, however the depths jump.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzInput::writeInputFile(QStringLiteral("outline.txt"), data, size);
    if (!path.isEmpty())
        FuzzInput::importIntoNewDocument<Orvan::Persistence::TabOutlineImporter>(path);
    return 0;
}
