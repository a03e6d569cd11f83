/*
 * Passes one arbitrary text in turn to the converters that make byte arrays, an image, a variant
 * and a string map from strings.
 */
#include "fuzz/FuzzInput.h"
#include "richtext/TextForms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    const QString text = FuzzInput::text(data, size);
    using namespace Orvan::UIUtil;
    base64ToUncompressedByteArray(text);
    imageFromCompressedBase64(text, "PNG");
    byteArrayFromNumberText(text);
    variantFromString(text);
    stringMapFromString(text);
    return 0;
}
