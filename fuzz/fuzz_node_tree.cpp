#include "core/Exception.h"
#include "document/model/DocumentObj.h"
#include "document/model/IdPairList.h"
#include "document/model/LayeredNode.h"
#include "fuzz/FuzzGuiApplication.h"
#include "fuzz/FuzzInput.h"

#include <QDomDocument>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInput::startGuiApplication(argc, argv);
    return 0;
}

// Reads arbitrary node elements into a default tree the way a document is read: the
// generic and class readers, the identity mapping and the reference pass.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    QDomDocument dom;
    if (!dom.setContent(FuzzInput::text(data, size)))
        return 0;
    using namespace Orvan::Document;
    {
        DocumentObj doc(nullptr);
        doc.createDefaultStructure();
        LayeredNode *documentNode = doc.documentNode();
        Node *root = documentNode ? documentNode->parentNode() : nullptr;
        if (!root)
            return 0;
        IdPairList ids;
        try {
            root->readXML(dom.documentElement(), ids, false, true, false);
        } catch (const Orvan::Util::Exception &) {
            // Refusing a document is a correct answer; what was read must stay usable.
        }
        documentNode->postLoadWithIds(ids);
        documentNode->restoreReferences();
        documentNode->refreshLayerCount();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
