#include "fuzz/FuzzImport.h"
#include "persistence/import/CSVImporter.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInput::startImporterServices(argc, argv);
    return 0;
}

// A comma-separated outline opened as a new map: the probe that recognises it by its header,
// the rows read with their quotes, and the ideas hung by their heading numbers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzInput::writeInputFile(QStringLiteral("outline.csv"), data, size);
    if (path.isEmpty())
        return 0;
    Orvan::Persistence::CSVImporter::isCSVFile(path);
    FuzzInput::importIntoNewDocument<Orvan::Persistence::CSVImporter>(path);
    return 0;
}
