#include "fuzz/FuzzGuiApplication.h"
#include "fuzz/FuzzInput.h"
#include "richtext/ResourceContainer.h"
#include "richtext/rtf/RTFReader.h"

#include <QTextStream>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInput::startGuiApplication(argc, argv);
    return 0;
}

// RTF from a file or a note in an imported document, turned into HTML with its pictures.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    QString text = FuzzInput::text(data, size);
    QTextStream stream(&text);
    Orvan::UIUtil::RTFReader reader;
    reader.parse(&stream);
    Orvan::UIUtil::ResourceContainer resources;
    reader.toHtml(&resources);
    return 0;
}
