#pragma once

#include <QByteArray>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

namespace FuzzInput {

// Clipboard contents as the map meets them, read from raw bytes: records of one byte choosing
// a format, two bytes of length (big-endian) and the data. Whatever follows the last record
// is what a fetched web address answers. Addresses of local files are left out: the map reads
// them as they are, and the fuzzer is not to wander the machine's files.
struct MapPasteInput
{
    QMimeData *mime = new QMimeData;
    QByteArray fetched;

    MapPasteInput(const MapPasteInput &) = delete;
    MapPasteInput &operator=(const MapPasteInput &) = delete;
    ~MapPasteInput() { delete mime; }

    explicit MapPasteInput(const QByteArray &bytes)
    {
        static const QStringList formats = {
            QStringLiteral("text/plain"),
            QStringLiteral("text/html"),
            QStringLiteral("text/uri-list"),
            QStringLiteral("image/svg"),
            QStringLiteral("image/svgx"),
            QStringLiteral("image/png"),
            QStringLiteral("image/gif"),
            QStringLiteral("application/x-qt-windows-mime;value=\"Csv\""),
            QStringLiteral("application/orvanworks"),
            QStringLiteral("application/x-qt-image"),
        };
        int at = 0;
        while (at + 3 <= bytes.size()) {
            const int format = quint8(bytes.at(at)) % formats.size();
            const int length = (quint8(bytes.at(at + 1)) << 8) | quint8(bytes.at(at + 2));
            at += 3;
            const QByteArray data = bytes.mid(at, length);
            at += data.size();
            if (formats.at(format) == QLatin1String("text/uri-list")) {
                QList<QUrl> urls = mime->urls();
                for (const QByteArray &line : data.split('\n')) {
                    const QUrl url(QString::fromUtf8(line).trimmed());
                    if (!url.isLocalFile() && !url.scheme().isEmpty())
                        urls << url;
                }
                mime->setUrls(urls);
            } else {
                mime->setData(formats.at(format), data);
            }
        }
        fetched = bytes.mid(at);
    }
};

} // namespace FuzzInput
