/*
 * Leads from a page's document object to its settings record; qobject_cast turns a null or foreign
 * object into null.
 */
#include "textview/settings/DocumentStylePage.h"

#include "document/model/DocumentObj.h"

namespace Orvan {
namespace TViewSettingsUI {

Document::DocumentSettings *settingsOfDocument(QObject *document)
{
    auto *owner = qobject_cast<Document::DocumentObj *>(document);
    return owner ? owner->documentSettings() : nullptr;
}

} // namespace TViewSettingsUI
} // namespace Orvan
