// Text forms of colours and fonts.
#include "richtext/TextForms.h"

#include "richtext/NamedColors.h"

#include <QGuiApplication>
#include <QPalette>

#include <cstdio>

namespace Orvan {
namespace UIUtil {

QString colorToString(const QColor &colour)
{
    if (colour == QColor(Qt::transparent))
        return QStringLiteral("transparent");
    // "#rrggbb" in lower case, without a formatted print: documents write colours for every node.
    return colour.name(QColor::HexRgb);
}

namespace {
// The form every writer gives, "#rrggbb" or "#aarrggbb", read without copies: colours are
// read for every node of a document. False for anything else.
bool textFormPlainHexColor(const QString &text, QColor &colour)
{
    const int start = text.startsWith(QLatin1Char('#')) ? 1 : 0;
    const int digits = text.size() - start;
    if (digits != 6 && digits != 8)
        return false;
    int fields[4] = {255, 0, 0, 0};
    int *field = digits == 8 ? fields : fields + 1;
    for (int i = start; i < text.size(); i += 2, ++field) {
        const int high = hexDigitValue(text.at(i));
        const int low = hexDigitValue(text.at(i + 1));
        if (high < 0 || low < 0)
            return false;
        *field = high * 16 + low;
    }
    colour = QColor(fields[1], fields[2], fields[3], fields[0]);
    return true;
}
} // namespace

QColor colorFromString(const QString &text)
{
    QColor plain;
    if (textFormPlainHexColor(text, plain))
        return plain;
    // The writer's form for no colour, read for most ideas, without the copies below.
    if (text == QLatin1String("transparent"))
        return QColor(Qt::transparent);
    QString rest = text;
    if (rest.startsWith(QLatin1Char('#')))
        rest.remove(0, 1);

    const QString lower = rest.toLower();
    if (lower == QLatin1String("transparent"))
        return QColor(Qt::transparent);
    if (lower == QLatin1String("foreground"))
        return QGuiApplication::palette().color(QPalette::WindowText);
    if (lower == QLatin1String("background"))
        return QGuiApplication::palette().color(QPalette::Window);

    // Fields of at most two hex digits; scanning stops at the first that does not fit and the
    // fields after it keep their start values. "%x" is locale-independent.
    unsigned int red = 0;
    unsigned int green = 0;
    unsigned int blue = 0;
    unsigned int alpha = 255;
    const QByteArray latin1 = rest.toLatin1();
    if (rest.length() == 8)
        std::sscanf(latin1.constData(), "%02x%02x%02x%02x", &alpha, &red, &green, &blue);
    else
        std::sscanf(latin1.constData(), "%02x%02x%02x", &red, &green, &blue);
    // A signed field ("-f") scans as a huge value; keep it a colour.
    return QColor(int(qMin(red, 255u)), int(qMin(green, 255u)), int(qMin(blue, 255u)), int(qMin(alpha, 255u)));
}

QString colorToHtmlString(const QColor &colour)
{
    return colorToString(colour);
}

QString colorPairToString(const QPair<QColor, QColor> &colours)
{
    return colorToString(colours.first) + QLatin1Char(';') + colorToString(colours.second);
}

QPair<QColor, QColor> colorPairFromString(const QString &text)
{
    if (text.isEmpty())
        return qMakePair(QColor(), QColor());
    const QStringList parts = text.split(QLatin1Char(';'));
    if (parts.size() != 2)
        return qMakePair(QColor(), QColor());
    return qMakePair(colorFromString(parts.at(0)), colorFromString(parts.at(1)));
}

QString colorVectorToString(const QVector<QColor> &colours)
{
    QStringList items;
    for (const QColor &colour : colours)
        items << colorToString(colour);
    return items.join(QLatin1Char(';'));
}

QVector<QColor> colorVectorFromString(const QString &text)
{
    QVector<QColor> colours;
    const QStringList items = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        const QColor colour = colorFromName(item);
        if (colour.isValid())
            colours << colour;
    }
    return colours;
}

QMap<QString, QColor> colorMapFromString(const QString &text)
{
    QMap<QString, QColor> map;
    if (!text.contains(QLatin1Char(';'))) {
        map.insert(QStringLiteral("default"), colorFromString(text));
        return map;
    }
    const QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QStringList pieces = part.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (pieces.size() >= 2)
            map.insert(pieces.at(0), colorFromName(pieces.at(1)));
    }
    return map;
}

QString fontToString(const QFont &font)
{
    return font.toString();
}

QFont fontFromString(const QString &text)
{
    QFont font;
    font.fromString(text);
    return font;
}

QString fontToEscapedString(const QFont &font)
{
    return escapeHtml(font.toString());
}

QString fontListToString(const QList<QFont> &fonts)
{
    QString text;
    for (const QFont &font : fonts)
        text += font.toString() + QLatin1Char(';');
    return text;
}

QList<QFont> fontListFromString(const QString &text)
{
    QList<QFont> fonts;
    const QStringList items = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &item : items)
        fonts << fontFromString(item);
    return fonts;
}

QMap<QString, QFont> fontMapFromString(const QString &text)
{
    QMap<QString, QFont> map;
    if (!text.contains(QLatin1Char(';'))) {
        map.insert(QStringLiteral("default"), fontFromString(text));
        return map;
    }
    const QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QStringList pieces = part.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (pieces.size() >= 2)
            map.insert(pieces.at(0), fontFromString(pieces.at(1)));
    }
    return map;
}

} // namespace UIUtil
} // namespace Orvan
