/*
 * Turns bibliography sources, each a string of XML, into citation texts, bibliography lines and
 * the XML part that stores them. read() reduces one source to its fields, and both text builders
 * work from those; numbered styles also share numberingOrder, so a citation and its line in the
 * list agree as long as both calls get the same sources and cited tags. The XML part is put
 * together from the strings themselves without parsing them. Nothing is kept between calls.
 */
#include "platform/office/word/WordSources.h"

#include <algorithm>

#include <QXmlStreamReader>

namespace Orvan {
namespace Office {

namespace {

const char kBibliographyNs[] = "http://schemas.openxmlformats.org/officeDocument/2006/bibliography";

// Source > Author > Author > ... : the writers, not the editors or translators.
bool isWriter(const QStringList &path)
{
    // Four levels are needed because the name sits below the second Author: a Corporate is the
    // fourth, a Person inside a name list the fifth. An editor has another name at index 2 and
    // fails the test.
    return path.size() >= 4 && path.at(1) == QLatin1String("Author") && path.at(2) == QLatin1String("Author");
}

} // namespace

// The first element decides, by its local name, so a namespace prefix makes no difference. Text
// that is empty or breaks off before any element gives false; errors after that element go
// unnoticed.
bool WordSources::isSourceElement(const QString &xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            return reader.name() == QLatin1String("Source");
    }
    return false;
}

WordSources::Fields WordSources::read(const QString &xml)
{
    Fields fields;
    QXmlStreamReader reader(xml);
    // The names of the open elements, outermost first. A size of 2 means a direct child of the
    // root, which keeps a Title or Year nested deeper from being taken for the work's own. On
    // broken XML the loop ends early and the fields read so far are returned.
    QStringList path;
    QString last;
    QString first;
    QStringList lastNames;
    // A work that appeared in a journal or on a site is listed by it, as Word's styles do,
    // whatever publisher the source names as well.
    QString periodical;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            path.append(reader.name().toString());
            if (reader.name() == QLatin1String("Person")) {
                // Without this, a person lacking a first name would inherit the one before.
                last.clear();
                first.clear();
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // Only the writers of the work count as its authors.
            if (reader.name() == QLatin1String("Person") && isWriter(path) && !last.isEmpty()) {
                // The three lists grow together, so one index means the same author in each;
                // numberedLine relies on that for authors and first names.
                fields.authors.append(first.isEmpty() ? last : last + QStringLiteral(", ") + first);
                fields.firstNames.append(first);
                lastNames.append(last);
            }
            if (!path.isEmpty())
                path.removeLast();
        } else if (token == QXmlStreamReader::Characters && !path.isEmpty()) {
            const QString name = path.last();
            const QString text = reader.text().toString().trimmed();
            if (name == QLatin1String("Last"))
                last = text;
            else if (name == QLatin1String("First"))
                first = text;
            else if (name == QLatin1String("Tag") && path.size() == 2)
                fields.tag = text;
            else if (name == QLatin1String("Year") && path.size() == 2)
                fields.year = text;
            else if (name == QLatin1String("Title") && path.size() == 2)
                fields.title = text;
            else if (path.size() == 2 && fields.publisher.isEmpty() && name == QLatin1String("Publisher"))
                fields.publisher = text;
            else if (path.size() == 2 && periodical.isEmpty()
                     && (name == QLatin1String("JournalName") || name == QLatin1String("PeriodicalTitle")
                         || name == QLatin1String("InternetSiteTitle")))
                periodical = text;
            else if (name == QLatin1String("Corporate") && isWriter(path) && !text.isEmpty()) {
                // A body's full name serves as its last name too, and the empty first name keeps
                // the lists in step.
                fields.authors.append(text);
                fields.firstNames.append(QString());
                lastNames.append(text);
            }
        }
    }
    // Done after the loop because the publisher may stand before or after the periodical in the
    // XML.
    if (!periodical.isEmpty())
        fields.publisher = periodical;
    if (lastNames.size() == 1)
        fields.lastNames = lastNames.first();
    else if (lastNames.size() == 2)
        fields.lastNames = lastNames.at(0) + QStringLiteral(" and ") + lastNames.at(1);
    else if (lastNames.size() > 2)
        fields.lastNames = lastNames.first() + QStringLiteral(" et al.");
    return fields;
}

QString WordSources::defaultStyle()
{
    return QStringLiteral("APA");
}

bool WordSources::isNumbered(const QString &style)
{
    // IEEE matches as a prefix, the ISO name only as a whole, both in any case. Every other style
    // name is treated as author-year.
    return style.startsWith(QLatin1String("IEEE"), Qt::CaseInsensitive)
        || style.compare(QLatin1String("ISO 690 - Numerical Reference"), Qt::CaseInsensitive) == 0;
}

namespace {

// The distinct tags of the sources in the order a numbered style numbers them: those the
// document cites by their first citation, then the others as they were added.
QStringList numberingOrder(const QList<WordSources::Fields> &sources, const QStringList &citedTags)
{
    QStringList order;
    auto hasSource = [&sources](const QString &tag) {
        return std::any_of(sources.begin(), sources.end(),
                           [&tag](const WordSources::Fields &fields) { return fields.tag == tag; });
    };
    // With sources a, b and citations b, x, b, the order becomes b, a: the repeat adds nothing,
    // and x, which has no source, takes no number and leaves no gap.
    for (const QString &tag : citedTags) {
        if (!order.contains(tag) && hasSource(tag))
            order.append(tag);
    }
    for (const WordSources::Fields &fields : sources) {
        if (!fields.tag.isEmpty() && !order.contains(fields.tag))
            order.append(fields.tag);
    }
    return order;
}

QList<WordSources::Fields> readAll(const QStringList &sources)
{
    QList<WordSources::Fields> all;
    all.reserve(sources.size());
    for (const QString &xml : sources)
        all.append(WordSources::read(xml));
    return all;
}

// "J. A. Smith" from "Smith" and "Jane Ann".
QString initialsFirst(const QString &last, const QString &first)
{
    QStringList initials;
    for (const QString &name : first.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        initials.append(name.left(1) + QLatin1Char('.'));
    initials.append(last);
    return initials.join(QLatin1Char(' '));
}

QString numberedLine(int number, const WordSources::Fields &fields)
{
    QStringList names;
    for (int i = 0; i < fields.authors.size(); ++i) {
        const QString &author = fields.authors.at(i);
        const QString first = fields.firstNames.value(i);
        // A person is stored as "Smith, Jane", so the part before the comma is the last name. A
        // body has no first name and is kept whole, commas included.
        names.append(first.isEmpty() ? author : initialsFirst(author.section(QStringLiteral(", "), 0, 0), first));
    }
    QString who;
    if (names.size() <= 2)
        who = names.join(QStringLiteral(" and "));
    else
        who = QStringList(names.mid(0, names.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ")
            + names.last();
    QStringList parts;
    for (const QString &part : {who, fields.title, fields.publisher, fields.year}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return QStringLiteral("[%1] ").arg(number) + parts.join(QStringLiteral(", ")) + QLatin1Char('.');
}

} // namespace

QString WordSources::citationText(const QStringList &sources, const QString &tag, const QString &style,
                                  const QStringList &citedTags)
{
    if (isNumbered(style)) {
        // An unknown tag has index -1, so its number is 0 and the tag itself is shown.
        const int number = numberingOrder(readAll(sources), citedTags).indexOf(tag) + 1;
        return number > 0 ? QStringLiteral("[%1]").arg(number) : QLatin1Char('(') + tag + QLatin1Char(')');
    }
    for (const QString &xml : sources) {
        const Fields fields = read(xml);
        if (fields.tag != tag)
            continue;
        // Without authors the title takes their place, as in "(Guide, 2001)". The first source
        // with the tag settles it: if that has no name, title or year, the tag is shown and later
        // duplicates are not tried.
        const QString who = fields.lastNames.isEmpty() ? fields.title : fields.lastNames;
        QStringList parts;
        if (!who.isEmpty())
            parts << who;
        if (!fields.year.isEmpty())
            parts << fields.year;
        if (!parts.isEmpty())
            return QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
        break;
    }
    return QLatin1Char('(') + tag + QLatin1Char(')');
}

QStringList WordSources::bibliographyLines(const QStringList &sources, const QString &style,
                                          const QStringList &citedTags)
{
    const QList<Fields> all = readAll(sources);
    QStringList lines;
    if (isNumbered(style)) {
        const QStringList order = numberingOrder(all, citedTags);
        // The number is the place in the order plus one, just as citationText counts it. The inner
        // loop stops at the first source with the tag, so duplicates give one line.
        for (int i = 0; i < order.size(); ++i) {
            for (const Fields &fields : all) {
                if (fields.tag == order.at(i)) {
                    lines.append(numberedLine(i + 1, fields));
                    break;
                }
            }
        }
        return lines;
    }
    QStringList seen;
    for (const Fields &fields : all) {
        // A source added twice is listed once, as Word does.
        if (!fields.tag.isEmpty() && seen.contains(fields.tag))
            continue;
        // Untagged sources cannot be told apart by tag, so each of them gets its line.
        seen.append(fields.tag);
        QString line = fields.authors.join(QStringLiteral("; "));
        if (!fields.year.isEmpty())
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + QLatin1Char('(') + fields.year + QStringLiteral(").");
        if (!fields.title.isEmpty())
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + fields.title + QLatin1Char('.');
        if (!fields.publisher.isEmpty())
            line += QLatin1Char(' ') + fields.publisher + QLatin1Char('.');
        // Trimming removes the leading blank of a line that has only a publisher.
        lines.append(line.trimmed());
    }
    // Whole lines are compared, so a source without authors sorts by its year in parentheses or
    // its title. The order follows the user's locale.
    std::sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    return lines;
}

QByteArray WordSources::customXmlPart(const QStringList &sources, const QString &style)
{
    const QString styleName = style.toHtmlEscaped();
    // Both values are filled in by one arg() call, so a "%1" inside the style name is left alone.
    // The namespace is declared with the prefix b and as the default, so sources written without a
    // prefix belong to it too.
    QString text = QStringLiteral("<?xml version=\"1.0\" standalone=\"no\"?>\n<b:Sources SelectedStyle=\"\" StyleName=\"%2\" "
                                  "xmlns:b=\"%1\" xmlns=\"%1\">")
                       .arg(QLatin1String(kBibliographyNs), styleName);
    for (const QString &xml : sources) {
        QString element = xml.trimmed();
        // The sources come with or without an XML declaration; inside the list they need none.
        if (element.startsWith(QLatin1String("<?xml")))
            element = element.mid(element.indexOf(QLatin1String("?>")) + 2).trimmed();
        // Control characters of pasted text have no place in XML.
        for (const QChar c : qAsConst(element)) {
            const ushort u = c.unicode();
            if (u >= 0x20 || u == 0x09 || u == 0x0A || u == 0x0D)
                text.append(c);
        }
    }
    text += QStringLiteral("</b:Sources>");
    // The declaration names no encoding, which in XML means UTF-8 here.
    return text.toUtf8();
}

} // namespace Office
} // namespace Orvan
