#include "fuzz/FuzzInput.h"
#include "persistence/import/MSXmlBibliography.h"
#include "persistence/import/ReferenceSniffing.h"

#include <QXmlStreamWriter>

#include <cstdint>

// Reference text as it arrives from files, the clipboard and drops, read by every format;
// what a Sources text gives is written back out as well.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    const QString text = FuzzInput::text(data, size);
    Orvan::Persistence::readReferencesFromText(text);
    const auto sources = Orvan::Persistence::readMSXmlBibliographyText(text);
    Orvan::Persistence::readMSSourceText(text);
    QString written;
    QXmlStreamWriter writer(&written);
    Orvan::Persistence::writeMSXmlBibliography(sources, &writer);
    return 0;
}
