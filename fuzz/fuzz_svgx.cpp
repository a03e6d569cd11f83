#include "fuzz/FuzzGuiApplication.h"
#include "richtext/image/SvgxPictures.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInput::startGuiApplication(argc, argv);
    return 0;
}

// The bytes as SVGX data (framing, scrambling, the compressed stream), and the SVGX form of the
// bytes as SVG pictured at a small size.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    using namespace Orvan::UIUtil;
    decodeSvgx(bytes);
    if (!bytes.isEmpty() && bytes.at(0) == '\0')
        imageFromSvgxData(bytes, 32);
    imageFromSvgxData(encodeSvgx(bytes), 32);
    return 0;
}
