#pragma once

#include "core/VersionId.h"

class QByteArray;
class QIODevice;
class QString;
class QXmlStreamReader;

namespace Orvan {
namespace Persistence {

struct NativeFileLayout;

// Finds the format version of a native file without building it: the "version"
// attribute of the "Orvan" element. The whole file is parsed, so a file that is
// not well formed fails here, before any document is touched; nesting deeper
// than any real document fails too, so that later readers never meet it.
class XMLDocVersionReader
{
public:
    static constexpr int MaxElementDepth = 256;

    XMLDocVersionReader();

    // Each throws Util::Exception when the file cannot be found or parsed.
    void readFile(const QString &fileName);
    void readDevice(QIODevice *device);
    void readData(const QByteArray &data);

    // A light pass over the bytes that finds the version and the nesting depth of a plain
    // file without parsing it: true when that answer can be trusted once the file parses,
    // false (version untouched) for anything a parser must judge: an encoding other than
    // ASCII-compatible, a document type declaration, prefixed names, nesting past the limit,
    // unterminated markup or an unusual version text. Errors are left to the parsers.
    bool scanData(const QByteArray &data);
    // The same pass, also finding where the file's large containers lie (filled only when it
    // answers true).
    bool scanData(const QByteArray &data, NativeFileLayout &layout);

    // 0.0.0 until a root with a version was read.
    Util::VersionId version() const { return m_version; }

private:
    void parse(QXmlStreamReader &reader);
    bool scanBytes(const QByteArray &data, NativeFileLayout *layout);

    Util::VersionId m_version;
};

} // namespace Persistence
} // namespace Orvan
