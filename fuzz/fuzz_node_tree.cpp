#include "core/Exception.h"
#include "document/model/DocumentObj.h"
#include "document/model/IdPairList.h"
#include "document/model/LayeredNode.h"
#include "fuzz/FuzzInput.h"

#include <QDomDocument>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QStandardPaths>

// Fontconfig keeps caches it never frees; they are no fault of the reader.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

// Drawables carry fonts, which need a GUI application; one lives for the whole run and is
// never torn down, so its platform objects are not reported as leaks at exit. Readers warn
// about every odd element, which would drown the fuzzer's own output.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Whatever a document reaches of the settings stays out of the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QLoggingCategory::setFilterRules(QStringLiteral("thinkweave.*=false"));
    static QGuiApplication *app = new QGuiApplication(*argc, *argv);
    Q_UNUSED(app)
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
