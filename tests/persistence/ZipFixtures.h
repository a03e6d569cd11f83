#pragma once

#include <KZip>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QIODevice>
#include <QList>
#include <QPair>
#include <QString>

// Writes a zip whose members are (path, bytes) pairs; a path ending in "/" makes a folder.
inline bool writeZipFixture(const QString &fileName, const QList<QPair<QString, QByteArray>> &members)
{
    KZip zip(fileName);
    if (!zip.open(QIODevice::WriteOnly))
        return false;
    for (const auto &member : members) {
        if (member.first.endsWith(QLatin1Char('/'))) {
            if (!zip.writeDir(member.first.chopped(1)))
                return false;
        } else if (!zip.writeFile(member.first, member.second)) {
            return false;
        }
    }
    return zip.close();
}

// A small PNG of one colour, for pictures stored in archives.
inline QByteArray pngFixtureBytes(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
