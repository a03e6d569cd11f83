/*
 * Turns fragments of HTML, style declarations and date text into Qt values, and opens the items of
 * a tree widget. For styling, firstSpanStyle pulls a declaration string out of the HTML, and
 * colorFromStyle and fontFromStyle look up single properties in it through styleValue; the font
 * path then passes size, family and weight to small parsers. Input that cannot be used gives an
 * invalid colour or date, or leaves the base font's property as it was, so callers test validity
 * instead of catching errors.
 */
#include "richtext/HtmlFragments.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QXmlStreamReader>

namespace Orvan {
namespace UIUtil {

namespace {

// CSS weights 100 to 900 on Qt's 0-99 scale.
int qtWeightFromCss(int cssWeight)
{
    static const int kWeights[] = {QFont::Thin,   QFont::ExtraLight, QFont::Light,
                                   QFont::Normal, QFont::Medium,     QFont::DemiBold,
                                   QFont::Bold,   QFont::ExtraBold,  QFont::Black};
    // Adding 50 before the division rounds to the nearest hundred: 449 gives 4 and so Normal, 450
    // gives 5 and so Medium. The bound handles the ends, where 1 gives 0 and 1000 gives 10, and
    // keeps the index within the nine entries.
    const int index = qBound(1, (cssWeight + 50) / 100, 9) - 1;
    return kWeights[index];
}

// A weight keyword or number; -1 for anything that does not name one.
int qtWeightFromStyle(const QString &value)
{
    const QString word = value.trimmed();
    if (word == QLatin1String("normal"))
        return QFont::Normal;
    if (word == QLatin1String("bold"))
        return QFont::Bold;
    bool ok = false;
    const double number = word.toDouble(&ok);
    if (!ok || number < 1 || number > 1000)
        return -1;
    return qtWeightFromCss(int(number));
}

// The leading number of a size such as "10.5pt"; 0 when there is none.
double pointSizeFromStyle(const QString &value)
{
    // Matching at the start lets a unit follow the number, and a bare fraction such as ".5" is
    // accepted. A leading minus sign does not match, so "-3pt" ends up as 0.
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(value);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

// Writers quote family names ("font-family:'Sans Serif'"); a font wants the bare name.
QString unquotedFamily(const QString &value)
{
    const QString family = value.trimmed();
    // A lone quote character is both first and last, so the length is checked before a pair is
    // stripped.
    if (family.size() >= 2) {
        const QChar first = family.front();
        if ((first == QLatin1Char('\'') || first == QLatin1Char('"')) && family.back() == first)
            return family.mid(1, family.size() - 2);
    }
    return family;
}

// The style of the first span element; empty when there is none or the text is not well-formed XML.
QString firstSpanStyle(const QString &html)
{
    QXmlStreamReader reader(html);
    QString style;
    // Kept apart from style because a first span without a style attribute still counts as the
    // first; a later styled span must not take its place.
    bool found = false;
    // Reading goes on to the end even after the span is found, since an error further on also
    // discards the style.
    while (!reader.atEnd()) {
        reader.readNext();
        if (!found && reader.isStartElement() && reader.qualifiedName() == QLatin1String("span")) {
            style = reader.attributes().value(QLatin1String("style")).toString();
            found = true;
        }
    }
    return reader.hasError() ? QString() : style;
}

// Expands what lies below the item but not the item itself, which the caller has to do.
void expandDescendants(QTreeWidgetItem *item)
{
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        child->setExpanded(true);
        expandDescendants(child);
    }
}

} // namespace

// Returns the value of the first declaration that has one. In "color:;color:red" the first
// declaration splits into a single piece, so the result is "red". An empty result means the
// property was not found.
QString styleValue(const QString &style, const QString &name)
{
    const QStringList declarations = style.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &declaration : declarations) {
        const QStringList pieces = declaration.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        // A name without a value is passed over, so a later full declaration still counts.
        if (pieces.size() >= 2 && pieces.first() == name)
            return pieces.at(1);
    }
    return QString();
}

// The colour stays invalid when the style sets none, and setNamedColor also makes it invalid for a
// name it does not know.
QColor colorFromStyle(const QString &style)
{
    QColor colour;
    const QString value = styleValue(style, QStringLiteral("color"));
    if (!value.isEmpty())
        colour.setNamedColor(value);
    return colour;
}

// Starts from a copy of base and overrides a property when the style gives a usable value for it.
QFont fontFromStyle(const QString &style, const QFont &base)
{
    QFont font = base;
    const QString size = styleValue(style, QStringLiteral("font-size"));
    const QString family = styleValue(style, QStringLiteral("font-family"));
    const QString weight = styleValue(style, QStringLiteral("font-weight"));
    const QString fontStyle = styleValue(style, QStringLiteral("font-style"));
    const QString decoration = styleValue(style, QStringLiteral("text-decoration"));

    if (!family.isEmpty())
        font.setFamily(unquotedFamily(family));
    if (!size.isEmpty()) {
        const double points = pointSizeFromStyle(size);
        if (points > 0)
            font.setPointSizeF(points);
    }
    if (!weight.isEmpty()) {
        const int qtWeight = qtWeightFromStyle(weight);
        // Zero is a real weight, Thin on the 0-99 scale, so only the -1 of qtWeightFromStyle means
        // there is nothing to set.
        if (qtWeight >= 0)
            font.setWeight(qtWeight);
    }
    // A value that is present but not "italic", such as "normal", turns off an italic set in base;
    // a missing one keeps it. Underlining below works the same way.
    if (!fontStyle.isEmpty())
        font.setItalic(fontStyle == QLatin1String("italic"));
    if (!decoration.isEmpty())
        font.setUnderline(decoration == QLatin1String("underline"));
    return font;
}

QFont firstSpanFont(const QString &html)
{
    return fontFromStyle(firstSpanStyle(html), QFont());
}

QColor firstSpanColor(const QString &html)
{
    return colorFromStyle(firstSpanStyle(html));
}

// Tries the fixed formats before the locale ones, so "2024-03-05" is read the same way on any
// system. The result is invalid when no attempt succeeds.
QDate dateFromString(const QString &text)
{
    QDate date;
    for (Qt::DateFormat format : {Qt::ISODate, Qt::ISODateWithMs, Qt::RFC2822Date, Qt::TextDate}) {
        date = QDate::fromString(text, format);
        if (date.isValid())
            return date;
    }
    date = QLocale::system().toDate(text, QLocale::ShortFormat);
    if (date.isValid())
        return date;
    date = QLocale::system().toDate(text, QLocale::LongFormat);
    if (date.isValid())
        return date;
    // The default locale can differ from the system one once the application has set its own, so
    // it gets the last try.
    return QLocale().toDate(text, QLocale::LongFormat);
}

// Goes through the same sequence as dateFromString; keep the two in step so that a date reads
// alike with and without a time.
QDateTime dateTimeFromString(const QString &text)
{
    QDateTime dateTime;
    for (Qt::DateFormat format : {Qt::ISODate, Qt::ISODateWithMs, Qt::RFC2822Date, Qt::TextDate}) {
        dateTime = QDateTime::fromString(text, format);
        if (dateTime.isValid())
            return dateTime;
    }
    dateTime = QLocale::system().toDateTime(text, QLocale::ShortFormat);
    if (dateTime.isValid())
        return dateTime;
    dateTime = QLocale::system().toDateTime(text, QLocale::LongFormat);
    if (dateTime.isValid())
        return dateTime;
    return QLocale().toDateTime(text, QLocale::LongFormat);
}

void expandAllTreeItems(QTreeWidget *tree)
{
    if (!tree)
        return;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        item->setExpanded(true);
        expandDescendants(item);
    }
}

} // namespace UIUtil
} // namespace Orvan
