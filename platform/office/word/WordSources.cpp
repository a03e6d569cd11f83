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
    return path.size() >= 4 && path.at(1) == QLatin1String("Author") && path.at(2) == QLatin1String("Author");
}

} // namespace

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
    QStringList path;
    QString last;
    QString first;
    QStringList lastNames;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            path.append(reader.name().toString());
            if (reader.name() == QLatin1String("Person")) {
                last.clear();
                first.clear();
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // Only the writers of the work count as its authors.
            if (reader.name() == QLatin1String("Person") && isWriter(path) && !last.isEmpty()) {
                fields.authors.append(first.isEmpty() ? last : last + QStringLiteral(", ") + first);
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
            else if (path.size() == 2 && fields.publisher.isEmpty()
                     && (name == QLatin1String("Publisher") || name == QLatin1String("JournalName")
                         || name == QLatin1String("InternetSiteTitle")))
                fields.publisher = text;
            else if (name == QLatin1String("Corporate") && isWriter(path) && !text.isEmpty()) {
                fields.authors.append(text);
                lastNames.append(text);
            }
        }
    }
    if (lastNames.size() == 1)
        fields.lastNames = lastNames.first();
    else if (lastNames.size() == 2)
        fields.lastNames = lastNames.at(0) + QStringLiteral(" and ") + lastNames.at(1);
    else if (lastNames.size() > 2)
        fields.lastNames = lastNames.first() + QStringLiteral(" et al.");
    return fields;
}

QString WordSources::citationText(const QStringList &sources, const QString &tag)
{
    for (const QString &xml : sources) {
        const Fields fields = read(xml);
        if (fields.tag != tag)
            continue;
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

QStringList WordSources::bibliographyLines(const QStringList &sources)
{
    QStringList lines;
    QStringList seen;
    for (const QString &xml : sources) {
        const Fields fields = read(xml);
        // A source added twice is listed once, as Word does.
        if (!fields.tag.isEmpty() && seen.contains(fields.tag))
            continue;
        seen.append(fields.tag);
        QString line = fields.authors.join(QStringLiteral("; "));
        if (!fields.year.isEmpty())
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + QLatin1Char('(') + fields.year + QStringLiteral(").");
        if (!fields.title.isEmpty())
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + fields.title + QLatin1Char('.');
        if (!fields.publisher.isEmpty())
            line += QLatin1Char(' ') + fields.publisher + QLatin1Char('.');
        lines.append(line.trimmed());
    }
    std::sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    return lines;
}

QByteArray WordSources::customXmlPart(const QStringList &sources)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" standalone=\"no\"?>\n<b:Sources SelectedStyle=\"\" xmlns:b=\"%1\" "
                                  "xmlns=\"%1\">")
                       .arg(QLatin1String(kBibliographyNs));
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
    return text.toUtf8();
}

} // namespace Office
} // namespace Orvan
