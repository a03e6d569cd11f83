#include "persistence/import/EndNoteXmlReader.h"

#include "references/model/BibFieldIds.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QStringList>

namespace Orvan {
namespace Persistence {

using BibRefLib::BibRefStruct;
using BibRefLib::BibUtils;
namespace Ids = BibRefLib::BibFieldIds;

namespace {

constexpr BibUtils::RefType kEndNoteMisc = 8;
// Deeper nesting than any export has is not walked, so hostile input cannot exhaust the stack.
constexpr int kEndNoteMaxDepth = 256;

struct EndNoteRefTypeRow
{
    const char *name;
    BibUtils::RefType type;
};

const EndNoteRefTypeRow kEndNoteRefTypes[] = {
    {"Artwork", 8},
    {"Audiovisual Material", 8},
    {"Bill", 8},
    {"Book", 2},
    {"Book Section", 5},
    {"Case", 8},
    {"Chart or Table", 8},
    {"Classical Work", 8},
    {"Computer Program", 8},
    {"Conference Paper", 11},
    {"Conference Proceedings", 10},
    {"Edited Book", 2},
    {"Equation", 8},
    {"Electronic Article", 13},
    {"Electronic Book", 2},
    {"Electronic Source", 8},
    {"Figure", 8},
    {"Film or Broadcast", 8},
    {"Government Document", 8},
    {"Hearing", 8},
    {"Journal Article", 1},
    {"Legal Rule/Regulation", 8},
    {"Magazine Article", 8},
    {"Manuscript", 8},
    {"Map", 8},
    {"Newspaper Article", 1},
    {"Online Database", 8},
    {"Online Multimedia", 8},
    {"Patent", 8},
    {"Personal Communication", 8},
    {"Report", 12},
    {"Statute", 8},
    {"Thesis", 9},
    {"Unpublished Work", 24},
    {"Unused 1", 8},
    {"Unused 2", 8},
    {"Unused 3", 8},
};

struct EndNoteFieldRow
{
    const char *element;
    BibUtils::FieldType field;
};

const EndNoteFieldRow kEndNoteFields[] = {
    {"title", Ids::Title},   {"year", Ids::Year}, {"month", Ids::Month},         {"volume", 30},
    {"pages", 20},           {"publisher", Ids::Publisher}, {"note", Ids::Note},
};

// The text of an element as XML text reads: runs of white space, line breaks and indentation
// included, are one blank, and none is left at the ends.
QString endNoteText(const QDomElement &element)
{
    return element.text().simplified();
}

// The addresses of the work; attachment links ("pdf-urls" and the like) are not.
bool endNoteIsWorkUrl(const QDomElement &element, QStringList *related, QStringList *web)
{
    if (element.tagName() != QLatin1String("url"))
        return false;
    const QString list = element.parentNode().toElement().tagName();
    QStringList *urls = list == QLatin1String("related-urls") ? related
                        : list == QLatin1String("web-urls")   ? web
                                                              : nullptr;
    const QString url = endNoteText(element);
    if (urls && !url.isEmpty())
        urls->append(url);
    return urls != nullptr;
}

void endNoteWalk(const QDomNode &node, BibRefStruct &record, QStringList *related, QStringList *web, int depth)
{
    if (!node.isElement() || depth > kEndNoteMaxDepth)
        return;
    const QDomElement element = node.toElement();
    const QString name = element.tagName();
    if (name == QLatin1String("author")) {
        QString authors = record.field(Ids::Author).toString();
        if (!authors.isEmpty())
            authors += QLatin1String("; ");
        record.setFieldFromText(Ids::Author, authors + endNoteText(element), true);
    } else if (name == QLatin1String("ref-type")) {
        record.setRefType(endNoteRefTypeFromName(element.attribute(QStringLiteral("name"))));
    } else if (!endNoteIsWorkUrl(element, related, web)) {
        for (const EndNoteFieldRow &row : kEndNoteFields) {
            if (name == QLatin1String(row.element)) {
                record.setFieldFromText(row.field, endNoteText(element), true);
                break;
            }
        }
    }
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        endNoteWalk(child, record, related, web, depth + 1);
}

} // namespace

bool isEndNoteXMLText(const QString &text, bool acceptDamaged)
{
    const PartialXmlDocument xml(text, false);
    if (xml.damage().isDamaged() && !acceptDamaged)
        return false;
    return !xml.document().elementsByTagName(QStringLiteral("records")).isEmpty();
}

QList<BibRefStruct> readEndNoteXMLText(const QString &text, XmlDamage *damage)
{
    QList<BibRefStruct> records;
    // Blank text between style runs is a blank of the value, so it is kept and collapsed.
    const PartialXmlDocument xml(text, false, PartialXmlDocument::KeepBlankText);
    if (damage)
        *damage = xml.damage();
    const QDomNodeList elements = xml.document().elementsByTagName(QStringLiteral("record"));
    for (int i = 0; i < elements.size(); ++i) {
        if (xml.isUnfinished(elements.at(i)))
            continue;
        BibRefStruct record;
        record.setRefType(kEndNoteMisc);
        readEndNoteElement(elements.at(i), record);
        records.append(record);
    }
    return records;
}

void readEndNoteElement(const QDomNode &node, BibRefStruct &record)
{
    QStringList related;
    QStringList web;
    endNoteWalk(node, record, &related, &web, 0);
    // The record has one URL: the first related address, which is the one EndNote shows, else
    // the first web address. The others are kept in the note rather than lost.
    QStringList urls = related + web;
    if (urls.isEmpty())
        return;
    record.setFieldFromText(Ids::Url, urls.takeFirst(), true);
    if (urls.isEmpty())
        return;
    const QString note = record.field(Ids::Note).toString();
    const QString more = urls.join(QLatin1String("; "));
    record.setFieldFromText(Ids::Note, note.isEmpty() ? more : note + QLatin1String("; ") + more, true);
}

BibUtils::RefType endNoteRefTypeFromName(const QString &name)
{
    const QString lower = name.toLower();
    for (const EndNoteRefTypeRow &row : kEndNoteRefTypes) {
        if (QString::fromLatin1(row.name).toLower() == lower)
            return row.type;
    }
    return kEndNoteMisc;
}

} // namespace Persistence
} // namespace Orvan
