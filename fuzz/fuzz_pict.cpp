#include "fuzz/FuzzGuiApplication.h"
#include "richtext/image/QPictFile.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInput::startGuiApplication(argc, argv);
    return 0;
}

// The fuzzer's bytes follow a blank 512-byte file header, so that they reach the picture.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    QByteArray bytes(512, '\0');
    bytes.append(reinterpret_cast<const char *>(data), int(size));
    // Mutated frames are mostly huge, and filling them is all such a run would do: keep the
    // frame within 256 pixels, so the runs reach the opcodes.
    for (int side = 0; side < 2 && bytes.size() >= 512 + 10; ++side) {
        const int from = 512 + 2 + 2 * side;
        const int to = from + 4;
        const int start = qint16((uchar(bytes.at(from)) << 8) | uchar(bytes.at(from + 1)));
        const int end = qint16((uchar(bytes.at(to)) << 8) | uchar(bytes.at(to + 1)));
        if (end - start > 256) {
            const int clamped = start + (end - start) % 256;
            bytes[to] = char((clamped >> 8) & 0xff);
            bytes[to + 1] = char(clamped & 0xff);
        }
    }
    QBuffer buffer(&bytes);
    Orvan::UIUtil::QPictFile().load(&buffer);
    return 0;
}
