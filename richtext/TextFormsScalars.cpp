// Text forms of scalars, identities, strings and escaped text.
#include "richtext/TextForms.h"

#include "core/ImageAlignment.h"
#include "core/OneValueLists.h"
#include "richtext/TextFormPieces.h"

#include <QDomNode>
#include <QRegularExpression>

namespace Orvan {
namespace UIUtil {

// Turns flags, numbers, dates, ids, strings and maps of them into text and back, and escapes or
// unescapes markup. Most readers work on pieces of the source text without copying it:
// textFormDouble and textFormInt handle plain digits themselves and pass the rest to Qt's general
// conversion. Vectors use ';' between items, id lists use ',' so that they can be nested in a
// vector, and maps use "key:value" entries. Map readers treat text without a ';' as one value
// under the key "default". Failures are not reported; unreadable numbers become 0 and unreadable
// ids null.
QString boolToString(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

namespace {
// Compared in place: read for every flag of every node, a lower-cased copy would cost an
// allocation each.
bool textFormBoolFromPiece(const QStringRef &text)
{
    // The writer's forms ("true", "false", a digit) are told without a number conversion,
    // which goes through the locale machinery: a piece starting with a letter is no number.
    if (text.isEmpty())
        return false;
    const ushort first = text.at(0).unicode();
    // A single digit is settled here: "1" is true and the other nine are false.
    if (text.size() == 1 && first >= '0' && first <= '9')
        return first == '1';
    if ((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z')) {
        // The only word that means true has four letters, so words of another length are false
        // without a comparison.
        if (text.size() != 4)
            return false;
        // The writer's own form first: a case-blind compare folds every character.
        const QChar *chars = text.unicode();
        if (chars[0] == QLatin1Char('t') && chars[1] == QLatin1Char('r') && chars[2] == QLatin1Char('u')
            && chars[3] == QLatin1Char('e'))
            return true;
        return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    // Longer numbers and signed ones end up here, so "01" and "+1" are true, while "10" is false.
    return textFormInt(text) == 1;
}
} // namespace

double textFormDouble(const QStringRef &piece)
{
    // Up to 15 digits are exact in a double, and so is a power of ten up to 10^22: one
    // division of the two is rounded as the general conversion rounds the text.
    static const double powersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const int size = piece.size();
    const QChar *chars = piece.unicode();
    const bool negative = size > 0 && chars[0] == QLatin1Char('-');
    int i = negative ? 1 : 0;
    qint64 mantissa = 0;
    int digits = 0;
    // -1 means that no decimal point has been seen; from 0 on it counts the digits after the
    // point.
    int fractionDigits = -1;
    for (; i < size; ++i) {
        const ushort c = chars[i].unicode();
        if (c >= '0' && c <= '9') {
            // Past 15 digits the quotient below is no longer exact, and past 18 the mantissa
            // would overflow: such texts are the general conversion's.
            if (++digits > 15)
                return piece.toDouble();
            mantissa = mantissa * 10 + (c - '0');
            if (fractionDigits >= 0)
                ++fractionDigits;
        } else if (c == '.' && fractionDigits < 0 && digits > 0) {
            fractionDigits = 0;
        } else {
            return piece.toDouble();
        }
    }
    // No digits at all ("" or "-") and a point with nothing behind it ("1.") are left to the
    // general conversion.
    if (digits == 0 || fractionDigits == 0)
        return piece.toDouble();
    // A point is accepted only after a digit, so at most 14 fraction digits can occur and the
    // index stays inside the table. qMax turns the -1 of a whole number into division by 1.
    const double value = double(mantissa) / powersOfTen[qMax(fractionDigits, 0)];
    return negative ? -value : value;
}

// Handles an optional '-' and one to nine digits itself; other text goes to toInt, which gives 0
// for malformed or overflowing input.
int textFormInt(const QStringRef &piece)
{
    const int size = piece.size();
    const QChar *chars = piece.unicode();
    const bool negative = size > 0 && chars[0] == QLatin1Char('-');
    const int first = negative ? 1 : 0;
    // Nine digits cannot overflow.
    if (size == first || size - first > 9)
        return piece.toInt();
    // The largest value reachable is 999999999, below the int limit of 2147483647, and negating it
    // cannot overflow either.
    int value = 0;
    for (int i = first; i < size; ++i) {
        const ushort c = chars[i].unicode();
        if (c < '0' || c > '9')
            return piece.toInt();
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

bool boolFromString(const QString &text)
{
    return textFormBoolFromPiece(QStringRef(&text));
}

QString boolVectorToString(const QVector<bool> &values)
{
    QStringList items;
    for (bool value : values)
        items << boolToString(value);
    return items.join(QLatin1Char(';'));
}

QVector<bool> boolVectorFromString(const QString &text)
{
    if (!text.contains(QLatin1Char(';')))
        return Util::oneBoolList(textFormBoolFromPiece(QStringRef(&text)));
    QVector<bool> values;
    eachTextFormPiece(text, QLatin1Char(';'), [&values](const QStringRef &item) {
        values << textFormBoolFromPiece(item);
    });
    return values;
}

QString intToString(int value)
{
    return QString::number(value);
}

int intFromString(const QString &text)
{
    return textFormInt(QStringRef(&text));
}

QString intVectorToString(const QVector<int> &values)
{
    QStringList items;
    for (int value : values)
        items << QString::number(value);
    return items.join(QLatin1Char(';'));
}

// Empty text gives an empty vector and empty pieces are skipped, so "1;;2" reads as 1 and 2. An
// unreadable piece still adds a 0.
QVector<int> intVectorFromString(const QString &text)
{
    if (!text.isEmpty() && !text.contains(QLatin1Char(';')))
        return Util::oneIntList(textFormInt(QStringRef(&text)));
    QVector<int> values;
    eachTextFormPiece(text, QLatin1Char(';'), [&values](const QStringRef &item) {
        if (!item.isEmpty())
            values << textFormInt(item);
    });
    return values;
}

// Keeps six significant digits, so 0.12345678 becomes "0.123457". Large and tiny values take the
// exponent form, which textFormDouble hands to the general conversion.
QString doubleToString(double value)
{
    return QString::number(value, 'g', 6);
}

QString doubleToNumberString(double value)
{
    return QString::number(value, 'g', 6);
}

double doubleFromString(const QString &text)
{
    return textFormDouble(QStringRef(&text));
}

// Qt::ISODate has whole seconds, so milliseconds are not written.
QString dateTimeToString(const QDateTime &value)
{
    return value.toString(Qt::ISODate);
}

QString uuidToString(const QUuid &id)
{
    return id.toString();
}

QUuid uuidFromString(const QString &text)
{
    return QUuid(text);
}

QString uuidToStringWithoutBraces(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces);
}

// Accepts the usual id text and also 32 hex digits without dashes. The length alone selects the
// second form; if the characters are not hex digits, the result is a null id.
QUuid uuidFromTextOrHex(const QString &text)
{
    if (text.length() != 32)
        return QUuid(text);
    // The digits are cut into groups of 8, 4, 4, 4 and 12, starting at 0, 8, 12, 16 and 20, to
    // form the braced text QUuid parses.
    const QString braced = QLatin1Char('{') + text.mid(0, 8) + QLatin1Char('-') + text.mid(8, 4) + QLatin1Char('-')
                           + text.mid(12, 4) + QLatin1Char('-') + text.mid(16, 4) + QLatin1Char('-') + text.mid(20, 12)
                           + QLatin1Char('}');
    return QUuid(braced);
}

// Null ids are left out, so the text can hold fewer items than the list.
QString uuidListToString(const QList<QUuid> &ids)
{
    QStringList items;
    for (const QUuid &id : ids) {
        if (!id.isNull())
            items << uuidToStringWithoutBraces(id);
    }
    return items.join(QLatin1Char(','));
}

namespace {
QList<QUuid> textFormUuidListFromPiece(const QStringRef &text)
{
    QList<QUuid> ids;
    // Empty pieces are skipped, but an unreadable one is added as a null id.
    eachTextFormPiece(text, QLatin1Char(','), [&ids](const QStringRef &item) {
        if (!item.isEmpty())
            ids << QUuid::fromString(QStringView(item));
    });
    return ids;
}
} // namespace

QList<QUuid> uuidListFromString(const QString &text)
{
    return textFormUuidListFromPiece(QStringRef(&text));
}

// An empty inner list still adds an empty item, so between others it shows as ";;" and the lists
// after it keep their positions.
QString uuidListVectorToString(const QVector<QList<QUuid>> &lists)
{
    QStringList items;
    for (const QList<QUuid> &list : lists)
        items << uuidListToString(list);
    return items.join(QLatin1Char(';'));
}

QVector<QList<QUuid>> uuidListVectorFromString(const QString &text)
{
    QVector<QList<QUuid>> lists;
    eachTextFormPiece(text, QLatin1Char(';'), [&lists](const QStringRef &item) {
        lists << textFormUuidListFromPiece(item);
    });
    return lists;
}

// Unlike uuidListToString this writes the braces and keeps null ids, so the number of items
// matches the vector.
QString uuidVectorToString(const QVector<QUuid> &ids)
{
    QStringList items;
    for (const QUuid &id : ids)
        items << id.toString();
    return items.join(QLatin1Char(';'));
}

QVector<QUuid> uuidVectorFromString(const QString &text)
{
    QVector<QUuid> ids;
    const QStringList items = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &item : items)
        ids << QUuid(item);
    return ids;
}

QMap<QString, QUuid> uuidMapFromString(const QString &text)
{
    QMap<QString, QUuid> map;
    if (!text.contains(QLatin1Char(';'))) {
        map.insert(QStringLiteral("default"), QUuid(text));
        return map;
    }
    const QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QStringList pieces = part.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        // A part without both a key and a value is ignored. When a key occurs twice, insert
        // replaces the earlier id with the later one.
        if (pieces.size() >= 2)
            map.insert(pieces.at(0), QUuid(pieces.at(1)));
    }
    return map;
}

QString imageAlignmentVectorToString(const QVector<int> &alignments)
{
    QStringList items;
    for (int alignment : alignments)
        items << Util::imageAlignmentToKey(alignment);
    return items.join(QLatin1Char(';'));
}

// Adds one alignment for each piece, empty ones included, so positions match those in the text.
QVector<int> imageAlignmentVectorFromString(const QString &text)
{
    QVector<int> alignments;
    const QStringList items = text.split(QLatin1Char(';'));
    for (const QString &item : items)
        alignments << Util::imageAlignmentFromKey(item);
    return alignments;
}

// There is no escaping, so the separator is removed from the items first: "a;b" joined with ";" is
// written as "ab". Otherwise one item would be read back as two.
QString stringListToString(const QStringList &items, const QString &separator)
{
    QStringList cleaned;
    // The loop takes a copy of each string because remove changes it in place and the caller's
    // list must stay as it is.
    for (QString item : items)
        cleaned << item.remove(separator);
    return cleaned.join(separator);
}

// Empty pieces are kept, so empty text gives a list with one empty string, not an empty list.
QStringList stringListFromString(const QString &text, const QString &separator)
{
    return text.split(separator);
}

QString stringVectorToString(const QVector<QString> &items, const QString &separator)
{
    return stringListToString(items.toList(), separator);
}

QVector<QString> stringVectorFromString(const QString &text, const QString &separator)
{
    return text.split(separator).toVector();
}

QString stringMapToString(const QMap<QString, QString> &map)
{
    QStringList entries;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        entries << it.key() + QLatin1Char(':') + it.value();
    QString text = entries.join(QLatin1Char(';'));
    // Without any ";" the reader takes the whole text as the "default" entry.
    if (entries.size() == 1)
        text += QLatin1Char(';');
    return text;
}

QMap<QString, QString> stringMapFromString(const QString &text)
{
    QMap<QString, QString> map;
    if (!text.contains(QLatin1Char(';'))) {
        map.insert(QStringLiteral("default"), text);
        return map;
    }
    const QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        // Only the first colon divides key from value, so "a:b:c" gives the key "a" and the value
        // "b:c".
        const int colon = part.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        map.insert(part.left(colon), part.mid(colon + 1));
    }
    return map;
}

// toHtmlEscaped replaces '<', '>', '&' and the double quote; the apostrophe stays as it is.
QString escapeHtml(const QString &text)
{
    return text.toHtmlEscaped();
}

QString escapeXmlText(const QString &text)
{
    return text.toHtmlEscaped();
}

QString unescapeHtml(const QString &text)
{
    QString result = text;
    result.replace(QLatin1String("&amp;"), QLatin1String("&"));
    result.replace(QLatin1String("&lt;"), QLatin1String("<"));
    result.replace(QLatin1String("&gt;"), QLatin1String(">"));
    result.replace(QLatin1String("&quot;"), QLatin1String("\""));
    result.replace(QLatin1String("&apos;"), QLatin1String("'"));

    // One to three decimal digits match, so codes lie between 0 and 999 and fit into a ushort.
    static const QRegularExpression numericEntity(QStringLiteral("(&#\\d{1,3};)"));
    QRegularExpressionMatch m = numericEntity.match(result);
    while (m.hasMatch()) {
        const QString entity = m.captured(1);
        // Drops the leading "&#" and the final ";": "&#65;" has five characters, so two are taken
        // from index 2, and 65 becomes "A".
        const int code = entity.midRef(2, entity.length() - 3).toInt();
        // XML cannot hold most control characters; such text would make the saved file unreadable.
        const bool storable = code >= 0x20 || code == 0x09 || code == 0x0A || code == 0x0D;
        // Replaces all occurrences of this entity at once. An entity of at least four characters
        // shrinks to one, so the text gets shorter on each pass and the loop ends.
        result.replace(entity, QString(storable ? QChar(ushort(code)) : QChar(QChar::ReplacementCharacter)));
        m = numericEntity.match(result);
    }
    return result;
}

// Joins the CDATA sections at the start of the node's children and stops at the first child of
// another kind. If the first child is ordinary text, even just a line break, the result is empty.
QString domNodeText(const QDomNode &node)
{
    // XML writers split a text holding "]]>" into adjacent sections; they are one text.
    QString text;
    for (QDomNode child = node.firstChild(); !child.isNull() && child.isCDATASection();
         child = child.nextSibling())
        text += child.toCDATASection().data();
    return text;
}

} // namespace UIUtil
} // namespace Orvan
