#pragma once

#include "document/model/DocumentObj.h"
#include "document/styles/DocumentPrintSettings.h"
#include "document/styles/DocumentSettings.h"

namespace Orvan {
namespace TView {

// The document's print settings as both text views print them: text is printed upright.
inline Document::DocumentPrintSettings *textPrintSettings(Document::DocumentObj *document)
{
    Document::DocumentSettings *settings = document ? document->existingDocumentSettings() : nullptr;
    Document::DocumentPrintSettings *print = settings ? settings->printSettings().data() : nullptr;
    if (print)
        print->setPageOrientation(UIUtil::PrinterEnums::Portrait);
    return print;
}

} // namespace TView
} // namespace Orvan
