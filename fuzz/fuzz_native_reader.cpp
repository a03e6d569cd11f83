#include "core/Exception.h"
#include "document/model/DocumentObj.h"
#include "fuzz/FuzzGuiApplication.h"
#include "persistence/native/XMLDocImporter.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInput::startGuiApplication(argc, argv);
    return 0;
}

// Reads arbitrary bytes as a native document the way a file is opened: the version
// pre-read, the refusal of newer files, the migration of older ones and the
// document's reader with its structure repair.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    {
        Orvan::Document::DocumentObj document(nullptr);
        Orvan::Document::DocumentObj *target = &document;
        QBuffer buffer(&bytes);
        Orvan::Persistence::XMLDocImporter importer;
        importer.setPerLayerLists(true);
        try {
            importer.readDevice(QStringLiteral("fuzz.ovk"), &buffer, &target, 0);
        } catch (const Orvan::Util::Exception &) {
            // Refusing a file is a correct answer.
        }
        buffer.seek(0);
        Orvan::Persistence::XMLDocImporter::readPreviewImage(&buffer);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
