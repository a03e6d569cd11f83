/*
 * Checks whether a document may be autosaved now and, if so, hands it to the document manager
 * singleton. The checks run in a fixed order and the first that fails ends the request, so at most
 * one message is logged.
 */
#include "app/docman/AutoSaveRequest.h"

#include "app/docman/DocumentManagerSingleton.h"
#include "framework/docs/Doc.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"

#include <QApplication>
#include <QCoreApplication>

namespace Orvan {
namespace DocMan {

bool requestAutoSave(DocLib::Doc *document, const std::function<void(int, const QString &)> &log)
{
    if (!document)
        return false;
    // The texts belong to the window's document manager, whose log they go to.
    const char *context = "Orvan::DocMan::DocumentManager";
    constexpr int warning = 4;
    if (!document->canAutoSave()) {
        // An empty std::function throws when called, so the log is tested first.
        if (log)
            log(warning, QCoreApplication::translate(context, "Autosave: Cannot autosave now"));
        return false;
    }
    if (!FeatureMan::FeatureManager::isEnabled(FeatureMan::SaveFile))
        return false;
    if (QApplication::activeModalWidget()) {
        if (log)
            log(warning, QCoreApplication::translate(
                             context, "Autosave: Cannot autosave while there is a settings or options window open"));
        return false;
    }
    // The loader can still refuse; its answer is passed on unchanged.
    return DocumentManagerSingleton::instance()->startAutoSave(document);
}

} // namespace DocMan
} // namespace Orvan
