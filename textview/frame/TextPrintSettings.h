#pragma once

#include "document/model/DocumentObj.h"
#include "document/styles/DocumentPrintSettings.h"
#include "document/styles/DocumentSettings.h"

namespace Orvan {
namespace TView {

// The document's print settings as both text views print them, in the orientation the
// person chose.
inline Document::DocumentPrintSettings *textPrintSettings(Document::DocumentObj *document)
{
    Document::DocumentSettings *settings = document ? document->existingDocumentSettings() : nullptr;
    return settings ? settings->printSettings().data() : nullptr;
}

} // namespace TView
} // namespace Orvan
