#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace FuzzInput {

// Fuzzers hand over raw bytes; our readers take text as it arrives from files and the clipboard.
inline QString text(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
}

} // namespace FuzzInput
