/*
 * Offers the input as clipboard data in the node format, decodes it under a bare node and encodes
 * that node's children again. The feature switches are created once, before the first input.
 */
#include "document/model/DocumentObj.h"
#include "document/model/IdPairList.h"
#include "document/model/Node.h"
#include "framework/settings/FeatureManager.h"
#include "fuzz/FuzzGuiApplication.h"
#include "persistence/mime/NodeMime.h"

#include <QMimeData>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInput::startGuiApplication(argc, argv);
    Orvan::FeatureMan::FeatureManager::create();
    return 0;
}

// Idea nodes pasted from any program: decoding must end with an answer, and whatever it read
// must encode again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    QMimeData mime;
    mime.setData(Orvan::NodeMime::mimeType(), QByteArray(reinterpret_cast<const char *>(data), int(size)));
    {
        Orvan::Document::DocumentObj doc(nullptr);
        doc.createDefaultStructure();
        // Declared after the document it points to, so it is destroyed first.
        Orvan::Document::Node target;
        target.setDocument(&doc);
        Orvan::Document::IdPairList ids;
        Orvan::NodeMime::decode(&mime, &target, &ids);
        QMimeData copy;
        Orvan::NodeMime::encode(&copy, target.children());
    }
    // No event loop runs between inputs, so deferred deletions are carried out here, once the
    // document is gone; otherwise they would pile up from run to run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
