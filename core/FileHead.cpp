#include "core/FileHead.h"

#include <QFile>
#include <QTextCodec>

#include <memory>

namespace Orvan {
namespace Util {

QByteArray readFileHead(const QString &path, qint64 maxBytes, bool *whole)
{
    if (whole)
        *whole = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return readDeviceHead(&file, maxBytes, whole);
}

QString readTextHead(const QString &path, qint64 maxBytes, bool *whole)
{
    return decodeTextHead(readFileHead(path, maxBytes, whole));
}

QByteArray readDeviceHead(QIODevice *device, qint64 maxBytes, bool *whole)
{
    if (whole)
        *whole = false;
    if (!device || !device->isReadable())
        return QByteArray();
    const QByteArray head = device->read(qMax<qint64>(0, maxBytes));
    if (whole)
        *whole = device->atEnd();
    return head;
}

QString decodeTextHead(const QByteArray &head)
{
    QTextCodec *codec = QTextCodec::codecForUtfText(head, QTextCodec::codecForLocale());
    // A decoder keeps the bytes of a character the head cuts in two instead of giving a
    // replacement character for them.
    const std::unique_ptr<QTextDecoder> decoder(codec->makeDecoder());
    return decoder->toUnicode(head);
}

} // namespace Util
} // namespace Orvan
