#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// The start of a file, for telling what a file holds without reading it through: a file of
// any size costs the same to look at.
namespace Orvan {
namespace Util {

// As much as any reader of the program needs to recognise its format.
constexpr qint64 kFileHeadBytes = 16 * 1024;

// The file's first bytes; empty when it cannot be read. whole, when given, says whether
// they are all the file holds.
QByteArray readFileHead(const QString &path, qint64 maxBytes = kFileHeadBytes, bool *whole = nullptr);
// The same bytes as text, decoded as the readers of whole files decode them: by a Unicode
// byte-order mark, else in the locale's encoding. A character cut off at the end is left out;
// line ends stay as they are.
QString readTextHead(const QString &path, qint64 maxBytes = kFileHeadBytes, bool *whole = nullptr);

// For a probe that goes on reading the file it has open, so that it opens the file once:
// the first bytes from a device open for reading, and the text of such bytes.
QByteArray readDeviceHead(QIODevice *device, qint64 maxBytes = kFileHeadBytes, bool *whole = nullptr);
QString decodeTextHead(const QByteArray &head);

} // namespace Util
} // namespace Orvan
