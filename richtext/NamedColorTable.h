#pragma once

namespace Orvan {
namespace UIUtil {

// One row of the named-colour table: a Latin-1 name and an opaque colour.
struct NamedColorRow
{
    const char *name;
    unsigned char red;
    unsigned char green;
    unsigned char blue;
};

extern const NamedColorRow namedColorTable[];
extern const int namedColorTableSize;

} // namespace UIUtil
} // namespace Orvan
