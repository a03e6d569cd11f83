/*
 * Runs the importer's record reader on bytes held in memory, without a file on disk. An import
 * exception counts as a normal refusal; anything else that escapes ends the run.
 */
#include "fuzz/FuzzGuiApplication.h"
#include "persistence/import/InspirationImporter.h"

#include "core/Exception.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInput::startGuiApplication(argc, argv);
    return 0;
}

// The fuzzer's bytes follow a valid file header, so that they reach the blocks and records.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    // The 25-character signature is padded with 103 zero bytes to 128, so the input's first byte
    // lands at offset 128.
    QByteArray bytes = QByteArray("application/x-inspiration").leftJustified(128, '\0');
    bytes.append(reinterpret_cast<const char *>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    Orvan::Persistence::InspirationImporter importer;
    try {
        importer.readRecordStream(stream, QStringLiteral("fuzz.isf"));
    } catch (const Orvan::Util::Exception &) {
    }
    return 0;
}
