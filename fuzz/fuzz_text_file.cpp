#include "editors/texteditor/TextFileReader.h"
#include "fuzz/FuzzGuiApplication.h"
#include "richtext/ResourceContainer.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInput::startGuiApplication(argc, argv);
    return 0;
}

// A file opened into a text editor: whether its RTF groups close, how its bytes decode, and
// the pictures its HTML names (read from an empty folder, so only data addresses give any).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    using Orvan::TextEditUI::TextFileReader;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    TextFileReader::isCompleteRtf(bytes);
    QString text;
    if (TextFileReader::decodeText(bytes, &text)) {
        static QTemporaryDir folder;
        Orvan::UIUtil::ResourceContainer resources;
        TextFileReader::importHtmlPictures(text, folder.path(), &resources);
    }
    return 0;
}
