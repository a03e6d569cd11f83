#include "fuzz/FuzzGuiApplication.h"
#include "persistence/import/ArchiveUtils.h"
#include "persistence/import/MindGeniusImporter.h"
#include "persistence/import/MindManagerImporter.h"
#include "persistence/import/MindViewImporter.h"

#include "core/Exception.h"
#include "document/ideas/ImportedIdea.h"
#include "richtext/ResourceContainer.h"

#include <KArchive>
#include <KArchiveDirectory>
#include <KZip>

#include <QBuffer>
#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInput::startGuiApplication(argc, argv);
    return 0;
}

namespace {

// The three zip-based map readers on one archive; their thrown errors are the expected answer
// to a bad map.
void readMindMaps(QIODevice *device)
{
    KZip zip(device);
    if (!Orvan::Persistence::ArchiveUtils::openZip(zip))
        return;
    Orvan::UIUtil::ResourceContainer store;
    try {
        Orvan::Persistence::MindManagerImporter importer;
        importer.readMap(zip.directory(), &store);
    } catch (const Orvan::Util::Exception &) {
    }
    try {
        Orvan::Persistence::MindGeniusImporter importer;
        importer.readMap(zip.directory());
    } catch (const Orvan::Util::Exception &) {
    }
    try {
        Orvan::Persistence::MindViewImporter importer;
        importer.readDocument(zip.directory(), &store);
    } catch (const Orvan::Util::Exception &) {
    }
}

} // namespace

// The first byte chooses: the rest as a whole archive, or as the map member of a valid archive
// that also holds a picture, a note and a folder for references to reach.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 256 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    QByteArray archive;
    if (data[0] % 2 == 0) {
        archive = bytes;
    } else {
        QBuffer out(&archive);
        KZip writer(&out);
        if (!writer.open(QIODevice::WriteOnly))
            return 0;
        writer.writeFile(QStringLiteral("Document.xml"), bytes);
        writer.writeFile(QStringLiteral("MindViewData"), bytes);
        writer.writeFile(QStringLiteral("bibliographysources"), bytes);
        writer.writeFile(QStringLiteral("bin/p.png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
        writer.writeFile(QStringLiteral("note"), QByteArray("{\\rtf1 note}"));
        writer.close();
    }
    QBuffer in(&archive);
    readMindMaps(&in);
    return 0;
}
