#pragma once

#include <QByteArray>
#include <QLatin1Char>
#include <QMimeData>
#include <QString>

namespace TestSupport {

// A picture ten times as tall as it is wide, as a page offers it in SVG.
inline QByteArray tallPictureSvg()
{
    return QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"200\">"
                             "<rect width=\"20\" height=\"200\"/></svg>");
}

// A web address of the length: one word that no line can hold.
inline QString longAddress(int length)
{
    const QString start = QStringLiteral("https://example.com/");
    return start + QString(length - start.size(), QLatin1Char('a'));
}

// Ordinary words on one line, about the length.
inline QString longWords(int length)
{
    const QString sentence = QStringLiteral("A title that goes on and on, as pasted from a page of notes. ");
    QString text;
    while (text.size() < length)
        text += sentence;
    return text.trimmed();
}

// What a page's picture brings when copied or dragged: the picture and a text beside it.
inline QMimeData *pictureWithText(const QString &text)
{
    auto *data = new QMimeData;
    data->setText(text);
    data->setData(QStringLiteral("image/svg"), tallPictureSvg());
    return data;
}

} // namespace TestSupport
