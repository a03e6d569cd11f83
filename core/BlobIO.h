#pragma once

#include <QByteArray>
#include <QString>

namespace Orvan {
namespace Util {

// Whole-file reads and writes; every failure is thrown as Util::Exception with a translated
// message, so callers never see half a file.
class BlobIO
{
public:
    static QByteArray readFile(const QString &path);
    // Replaces the file only once every byte is on disk: a failed write keeps the old file.
    // Always returns true; failures are thrown.
    static bool writeFile(const QString &path, const QByteArray &data);
};

} // namespace Util
} // namespace Orvan
