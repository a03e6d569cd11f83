#include "fuzz/FuzzGuiApplication.h"
#include "richtext/image/QWinMetaFile.h"

#include <QBuffer>
#include <QImage>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInput::startGuiApplication(argc, argv);
    return 0;
}

// Loads the bytes as a metafile and replays it onto a small image and onto the image its box
// asks for, as the image reader and the RTF reader do.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char *>(data), int(size));
    Orvan::UIUtil::QWinMetaFile metafile;
    if (!metafile.load(&buffer))
        return 0;
    QImage small(64, 48, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    metafile.paint(&small);
    // Images of the box's own size only while small: larger ones add nothing but filling time.
    if (metafile.bbox().width() < 6000 && metafile.bbox().height() < 6000)
        metafile.toImage();
    return 0;
}
