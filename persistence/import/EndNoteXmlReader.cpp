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

// Elements with a field of their own; a later one of the same name replaces an earlier one.
const EndNoteFieldRow kEndNoteFields[] = {
    {"title", Ids::Title},
    {"year", Ids::Year},
    {"month", Ids::Month},
    {"volume", 30},
    {"pages", 20},
    {"publisher", Ids::Publisher},
    {"short-title", 25},
    {"edition", 8},
    {"number", 17},
    {"isbn", 18},
    {"pub-location", 3},
    {"electronic-resource-num", 29},
};


// What a record's second and third titles and its section stand for depends on its kind.
enum class EndNoteKind { Periodical, Contained, Whole, Other };

struct EndNoteKindRow
{
    const char *name;
    EndNoteKind kind;
};

const EndNoteKindRow kEndNoteKinds[] = {
    {"journal article", EndNoteKind::Periodical},  {"magazine article", EndNoteKind::Periodical},
    {"newspaper article", EndNoteKind::Periodical}, {"electronic article", EndNoteKind::Periodical},
    {"book section", EndNoteKind::Contained},      {"electronic book section", EndNoteKind::Contained},
    {"conference paper", EndNoteKind::Contained},  {"conference proceedings", EndNoteKind::Contained},
    {"book", EndNoteKind::Whole},                  {"edited book", EndNoteKind::Whole},
    {"electronic book", EndNoteKind::Whole},       {"report", EndNoteKind::Whole},
};

EndNoteKind endNoteKind(const QString &typeName)
{
    const QString lower = typeName.toLower();
    for (const EndNoteKindRow &row : kEndNoteKinds) {
        if (lower == QLatin1String(row.name))
            return row.kind;
    }
    return EndNoteKind::Other;
}

// Values whose field is known only once the whole record, its type included, has been read, or
// that have no field and are kept in the note under their name, in this order.
enum EndNoteLater { SecondaryTitle, TertiaryTitle, AltTitle, Section, Label, Keywords, EndNoteLaterCount };

// Keywords are gathered from every "keyword" element, so they have no element of their own here.
const char *const kEndNoteLaterElements[Keywords] = {
    "secondary-title", "tertiary-title", "alt-title", "section", "label",
};
const char *const kEndNoteLaterNames[EndNoteLaterCount] = {
    "Secondary Title", "Tertiary Title", "Alternate Title", "Section", "Label", "Keywords",
};

// What the walk of one record gathers besides the fields it sets at once.
struct EndNoteRecordWalk
{
    QString typeName;
    QStringList notes;  // abstract and notes, in the order of the file
    QString later[EndNoteLaterCount];
    QStringList keywords;
    QString periodical;
    QStringList relatedUrls;
    QStringList webUrls;
};

// The text of an element as XML text reads: runs of white space, line breaks and indentation
// included, are one blank, and none is left at the ends.
QString endNoteText(const QDomElement &element)
{
    return element.text().simplified();
}

QString endNoteParentName(const QDomElement &element)
{
    return element.parentNode().toElement().tagName();
}

// The addresses of the work; attachment links ("pdf-urls" and the like) are not.
bool endNoteIsWorkUrl(const QDomElement &element, EndNoteRecordWalk &walk)
{
    if (element.tagName() != QLatin1String("url"))
        return false;
    const QString list = endNoteParentName(element);
    QStringList *urls = list == QLatin1String("related-urls") ? &walk.relatedUrls
                        : list == QLatin1String("web-urls")   ? &walk.webUrls
                                                              : nullptr;
    const QString url = endNoteText(element);
    if (urls && !url.isEmpty())
        urls->append(url);
    return urls != nullptr;
}

bool endNoteReadField(const QDomElement &element, BibRefStruct &record)
{
    const QString name = element.tagName();
    for (const EndNoteFieldRow &row : kEndNoteFields) {
        if (name == QLatin1String(row.element)) {
            record.setFieldFromText(row.field, endNoteText(element), true);
            return true;
        }
    }
    return false;
}

bool endNoteReadLater(const QDomElement &element, EndNoteRecordWalk &walk)
{
    const QString name = element.tagName();
    if (name == QLatin1String("keyword")) {
        const QString keyword = endNoteText(element);
        if (!keyword.isEmpty())
            walk.keywords.append(keyword);
        return true;
    }
    for (int i = 0; i < Keywords; ++i) {
        if (name == QLatin1String(kEndNoteLaterElements[i])) {
            walk.later[i] = endNoteText(element);
            return true;
        }
    }
    // The journal the record appeared in, under its full name; an alternative periodical is not.
    if (name == QLatin1String("full-title") && endNoteParentName(element) == QLatin1String("periodical")) {
        walk.periodical = endNoteText(element);
        return true;
    }
    return false;
}

void endNoteWalk(const QDomNode &node, BibRefStruct &record, EndNoteRecordWalk &walk, int depth)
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
        walk.typeName = element.attribute(QStringLiteral("name"));
        record.setRefType(endNoteRefTypeFromName(walk.typeName));
    } else if (name == QLatin1String("note") || name == QLatin1String("notes") || name == QLatin1String("abstract")) {
        const QString note = endNoteText(element);
        if (!note.isEmpty())
            walk.notes.append(note);
    } else if (!endNoteIsWorkUrl(element, walk) && !endNoteReadField(element, record)) {
        endNoteReadLater(element, walk);
    }
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        endNoteWalk(child, record, walk, depth + 1);
}

// Puts a value that waited for the record's type into its field, or into the note under its
// name when the model has no field for it.
void endNoteSettle(BibRefStruct &record, EndNoteRecordWalk &walk, EndNoteLater which, BibUtils::FieldType field)
{
    const QString value = walk.later[which];
    if (value.isEmpty())
        return;
    if (field != 0)
        record.setFieldFromText(field, value, true);
    else
        walk.notes.append(QLatin1String(kEndNoteLaterNames[which]) + QLatin1String(": ") + value);
}

void endNoteSettleRecord(BibRefStruct &record, EndNoteRecordWalk &walk)
{
    walk.later[Keywords] = walk.keywords.join(QLatin1String(", "));
    const EndNoteKind kind = endNoteKind(walk.typeName);
    const BibUtils::FieldType secondaryTitle = kind == EndNoteKind::Periodical  ? Ids::Journal
                                               : kind == EndNoteKind::Contained ? Ids::BookTitle
                                               : kind == EndNoteKind::Whole     ? Ids::Series
                                                                                : 0;
    endNoteSettle(record, walk, SecondaryTitle, secondaryTitle);
    // A book section's or a conference paper's third title is the series of the book.
    endNoteSettle(record, walk, TertiaryTitle, kind == EndNoteKind::Contained ? Ids::Series : 0);
    endNoteSettle(record, walk, AltTitle, 0);
    endNoteSettle(record, walk, Section, kind == EndNoteKind::Contained ? Ids::Chapter : 0);
    endNoteSettle(record, walk, Label, 0);
    endNoteSettle(record, walk, Keywords, 0);
    if (!walk.periodical.isEmpty() && !record.hasField(Ids::Journal))
        record.setFieldFromText(Ids::Journal, walk.periodical, true);

    // The record has one URL: the first related address, which is the one EndNote shows, else
    // the first web address. The others are kept in the note rather than lost.
    QStringList urls = walk.relatedUrls + walk.webUrls;
    if (!urls.isEmpty())
        record.setFieldFromText(Ids::Url, urls.takeFirst(), true);
    walk.notes += urls;
    if (!walk.notes.isEmpty())
        record.setFieldFromText(Ids::Note, walk.notes.join(QLatin1String("; ")), true);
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
        record.setRefType(Ids::Misc);
        readEndNoteElement(elements.at(i), record);
        records.append(record);
    }
    return records;
}

void readEndNoteElement(const QDomNode &node, BibRefStruct &record)
{
    EndNoteRecordWalk walk;
    endNoteWalk(node, record, walk, 0);
    endNoteSettleRecord(record, walk);
    record.fillTitleFromShortTitle();
}

BibUtils::RefType endNoteRefTypeFromName(const QString &name)
{
    const QString lower = name.toLower();
    for (const EndNoteRefTypeRow &row : kEndNoteRefTypes) {
        if (QString::fromLatin1(row.name).toLower() == lower)
            return row.type;
    }
    return Ids::Misc;
}

} // namespace Persistence
} // namespace Orvan
